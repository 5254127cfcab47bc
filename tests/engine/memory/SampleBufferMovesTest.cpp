// The stretched changes of the Sample Buffer: overlapping moves in both directions across
// several stretches, moves, zeroing and puts cut to the buffer, and takes outside it.
#include "engine/memory/SampleBufferMoves.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/memory/AudioMemory.h"
#include "tests/engine/EngineFixture.h"

namespace {

class SampleBufferMoves : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ASSERT_EQ(AllocateAudioMemory({1000, 2000, 100}), 1);
    FillRamp();
  }
  static std::vector<int16_t> Buffer() { return {gSampleBuffer, gSampleBuffer + 2 * int64_t{gSampleFrames}}; }
};

TEST_F(SampleBufferMoves, OverlappingMovesMatchAMoveThroughACopy) {
  const int64_t f = gSampleFrames;
  struct Case {
    int64_t from, to, count;
    int64_t moved;  // frames the move may take inside the buffer
  };
  const Case cases[] = {
      {1000, 0, 50000, 50000},                     // down by less than a stretch
      {0, 1000, 50000, 50000},                     // up by less than a stretch
      {20000, 3, 2 * kSampleFramesPerHold + 7, 2 * kSampleFramesPerHold + 7},
      {3, 20000, 2 * kSampleFramesPerHold + 7, 2 * kSampleFramesPerHold + 7},
      {f - 100, f - 300, 1000, 100},               // the source's end cuts it
      {f - 300, f - 100, 1000, 100},               // the target's end cuts it
      {-5, 10, 100, 0},
      {10, f, 100, 0},
  };
  for (const Case& c : cases) {
    FillRamp();
    std::vector<int16_t> expected = Buffer();
    const std::vector<int16_t> before = expected;
    for (int64_t i = 0; i < 2 * c.moved; ++i) expected[2 * c.to + i] = before[2 * c.from + i];
    MoveSampleFrames(c.from, c.to, c.count);
    EXPECT_EQ(Buffer(), expected) << c.from << " -> " << c.to;
  }
}

TEST_F(SampleBufferMoves, ZeroPutAndTakeKeepToTheBuffer) {
  const int64_t f = gSampleFrames;
  ZeroSampleFrames(f - 3, 10);
  EXPECT_NE(gSampleBuffer[2 * (f - 4)], 0);
  for (int64_t i = 2 * (f - 3); i < 2 * f; ++i) EXPECT_EQ(gSampleBuffer[i], 0);
  ZeroSampleFrames(-2, 4);
  EXPECT_EQ(gSampleBuffer[3], 0);
  EXPECT_EQ(gSampleBuffer[4], RampLeft(2));

  const int16_t frames[] = {1, 2, 3, 4, 5, 6};
  PutSampleFrames(frames, -1, 3);  // the first frame lies before the buffer
  EXPECT_EQ(gSampleBuffer[0], 3);
  EXPECT_EQ(gSampleBuffer[3], 6);
  EXPECT_EQ(gSampleBuffer[4], RampLeft(2));
  PutSampleFrames(frames, f - 1, 3);
  EXPECT_EQ(gSampleBuffer[2 * (f - 1)], 1);

  int16_t out[8] = {9, 9, 9, 9, 9, 9, 9, 9};
  EXPECT_EQ(TakeSampleFrames(f - 2, 4, out), 2);
  EXPECT_EQ(out[2], 1);
  EXPECT_EQ(out[4], 9) << "nothing past the buffer's end";
}

}  // namespace
