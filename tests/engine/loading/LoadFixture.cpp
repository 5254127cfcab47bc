// The load fixture.
#include "tests/engine/loading/LoadFixture.h"

#include <algorithm>

#include "data/hooks/StatusLine.h"
#include "engine/memory/AudioMemory.h"

void LoadFixture::SetUp() {
  PlayerFixture::SetUp();
  Reset();
}

void LoadFixture::Reset() {
  // A frame is two samples; widening before the multiplication keeps a large frame count from
  // overflowing.
  std::fill_n(gSampleBuffer, 2 * int64_t{gSampleFrames}, kFill);
  // Remembered so a test can detect a load that overruns.
  pastEnd[0] = gSampleBuffer[2 * int64_t{gSampleFrames}];
  pastEnd[1] = gSampleBuffer[2 * int64_t{gSampleFrames} + 1];
  // Drops any earlier message, which the next case could mistake for its own.
  TakeStatusMessage();
}

bool LoadFixture::FrameIs(int64_t frame, int16_t left, int16_t right) {
  return gSampleBuffer[2 * frame] == left && gSampleBuffer[2 * frame + 1] == right;
}
