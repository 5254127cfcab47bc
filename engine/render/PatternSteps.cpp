// The bounded steps of the pattern modes.
#include "engine/render/PatternSteps.h"

#include "engine/render/Saturate.h"

int32_t OffsetFrames(float offset) noexcept { return SaturatingTrunc(offset); }

// Adding length - 1 rounds the division up: with low 100 and length 50, frame 30 moves two lengths
// to 130. Length must be positive.
int32_t IntoRegion(int64_t frame, int64_t low, int64_t high, int64_t length) noexcept {
  if (frame < low) return ClampToInt32(frame + ((low - frame + length - 1) / length) * length);
  if (frame > high) return ClampToInt32(frame - ((frame - high + length - 1) / length) * length);
  return ClampToInt32(frame);
}
