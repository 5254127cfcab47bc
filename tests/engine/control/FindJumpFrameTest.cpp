// FindJumpFrame: the frame near a voice's start that best continues its waveform, on windows
// worked by hand, a flat signal, and voices at either end of the Sample Buffer.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/control/VoiceJump.h"
#include "engine/devices/AudioDevices.h"
#include "engine/memory/AudioMemory.h"
#include "tests/engine/EngineFixture.h"

namespace {

struct FindJumpFrameTest : EngineFixture {
  void SetUp() override {
    EngineFixture::SetUp();
    StartEngine({1, {2}}, 64);
    FillSamples(0, gSampleFrames, 0, 0);
  }
  static void Put(int32_t frame, int16_t left) { gSampleBuffer[2 * frame] = left; }
};

TEST_F(FindJumpFrameTest, HandWorkedWindows) {
  struct Case {
    const char* what;
    int16_t prev, cur;  // the left samples before and at the play position
    std::vector<std::pair<int32_t, int16_t>> window;  // offsets from the start and values
    int32_t expected;  // offset chosen
  };
  const Case cases[] = {
      // Rising, t = 100, m = |150 - 100| = 50 <= t: the largest distance up to t wins.
      {"closer than the step: grow towards it", 100, 200,
       {{0, 150}, {3, 120}, {5, 110}, {10, 300}, {20, 250}}, 10},
      // Rising, t = 10, m = |0 - 190| = 190 > t: the smallest distance not below t wins.
      {"farther than the step: shrink towards it", 190, 200,
       {{2, 100}, {4, 180}, {6, 195}, {8, 190}}, 8},
      // Falling: only candidates below their predecessor qualify.
      {"falling takes only falling candidates", 300, 200,
       {{2, 50}, {3, 100}, {6, 150}, {7, 100}}, 7},
  };
  const int32_t position = 1000, start = 5000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FillSamples(0, gSampleFrames, 0, 0);
    Put(position - 1, c.prev);
    Put(position, c.cur);
    for (const auto& [offset, value] : c.window) Put(start + offset, value);
    Voice voice;
    voice.Position = position;
    voice.ZoneCopy.start = start;
    FindJumpFrame(voice);
    EXPECT_EQ(voice.Position, start + c.expected);
    EXPECT_EQ(voice.PatternStart, start + c.expected);
    EXPECT_EQ(voice.WritePosition, start + c.expected);
  }
}

TEST_F(FindJumpFrameTest, AFlatSignalLandsOnTheStart) {
  FillSamples(0, gSampleFrames, 777, 777);
  Voice voice;
  voice.Position = 3000;
  voice.ZoneCopy.start = 12345;
  FindJumpFrame(voice);
  EXPECT_EQ(voice.Position, 12345);
}

TEST_F(FindJumpFrameTest, VoicesAtEitherEndReadOnlyInsideTheBuffer) {
  // Frame 0 has no predecessor and a start near the end has no window after it: the reads
  // stay at the first and last frames (the sanitizer build checks every read).
  for (int32_t i = 0; i < gSampleFrames; ++i) Put(i, static_cast<int16_t>(i % 200));
  struct Case {
    int32_t position, start;
  };
  const Case cases[] = {{0, 0}, {gSampleFrames - 1, gSampleFrames - 10}, {0, gSampleFrames - 1}};
  for (const Case& c : cases) {
    Voice voice;
    voice.Position = c.position;
    voice.ZoneCopy.start = c.start;
    FindJumpFrame(voice);
    EXPECT_GE(voice.Position, c.start);
    EXPECT_LT(voice.Position, c.start + 2 * gOutputFrames);
  }
}

}  // namespace
