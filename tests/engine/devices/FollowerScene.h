// The input follower's test scene: the offline device with one stereo input at a chosen
// buffer size, input A analysed, and every message the follower posts captured.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "tests/engine/EngineFixture.h"

struct PostedMessage {
  uint8_t status, data1, data2;
  bool operator==(const PostedMessage&) const = default;
};

struct FollowerScene : EngineFixture {
  void SetUp() override;
  void TearDown() override;
  // Restarts the engine with input buffers of `frames`.
  void Start(int32_t frames);
  // Feeds one buffer of the two channels' functions of the frame counted from the start, and
  // renders it. Values are device floats (1.0 is full scale).
  void Feed(const std::function<double(int64_t)>& left, const std::function<double(int64_t)>& right);
  // A sine of `hz` and `amplitude` on the left (tracker 1) and silence on the right, every
  // buffer starting at phase 0 so that each gives the same estimate.
  void FeedSine(double hz, double amplitude, int32_t buffers = 1);
  // Both channels at a constant value whose 16-bit peak is exactly `peak`.
  void FeedPeak(int16_t peakLeft, int16_t peakRight, int32_t buffers = 1);

  static std::vector<PostedMessage> gNotes;
  static std::vector<PostedMessage> gChannelMessages;

 private:
  int32_t frames_ = 0;
  int64_t framesFed_ = 0;
};
