// FindMatchingFrame on the left channel's samples.
#include "engine/render/FindMatchingFrame.h"

#include "engine/devices/AudioDevices.h"
#include "engine/render/RenderShared.h"

namespace {

// Left samples are the even entries of the interleaved buffer. Clamping lets callers ask for the
// frame before the first one.
int32_t LeftAt(int64_t frame) noexcept { return gSampleBuffer[2 * ClampFrame(frame)]; }
int32_t Distance(int32_t x, int32_t y) noexcept { return x > y ? x - y : y - x; }

}  // namespace

float FindMatchingFrame(int32_t ref, int32_t from) noexcept {
  const int32_t a = LeftAt(ref);
  const int32_t b = LeftAt(int64_t{ref} - 1);
  const int32_t step = Distance(a, b);
  const bool rising = a >= b;
  int32_t best = Distance(LeftAt(from), b);
  // Fixes the side from which distances approach step. With step 5 and a start of 12, distances 9,
  // 4, 6 take 9, skip 4 and take 6; a start of 3 accepts only growing distances up to 5.
  const bool fromAbove = best > step;
  int32_t result = 0;
  for (int32_t i = 0; i < gOutputFrames; ++i) {
    const int32_t x = LeftAt(int64_t{from} + i);
    if (!rising && !(x < LeftAt(int64_t{from} + i - 1))) continue;
    const int32_t d = Distance(a, x);
    // Strict comparison with best keeps the earliest of equally good frames.
    if (fromAbove ? (d < best && d >= step) : (d > best && d <= step)) {
      best = d;
      result = i;
    }
  }
  return static_cast<float>(result);
}
