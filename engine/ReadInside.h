// The clamp-free read of a run of frames whose read points all lie inside the Sample Buffer:
// the same values as the clamped interpolated read, two frames at a time.
#pragma once

#include <cstdint>
#include <cstring>

#include "engine/AudioMemory.h"
#include "engine/RenderShared.h"

typedef float Float4 __attribute__((vector_size(16)));
typedef int32_t Int4 __attribute__((vector_size(16)));
typedef int16_t Short8 __attribute__((vector_size(16)));
typedef int64_t Long2 __attribute__((vector_size(16)));

// SampleValue of the four samples at `at` (frame k and frame k + 1). Each sample is moved to
// the upper half of a 32-bit lane and shifted down, which extends its sign.
inline Float4 SampleValues(const int16_t* at) noexcept {
  int64_t bits;
  std::memcpy(&bits, at, sizeof bits);
  const Short8 s = reinterpret_cast<Short8>(Long2{bits, 0});
  const Int4 high = reinterpret_cast<Int4>(__builtin_shufflevector(s, s, 0, 0, 1, 1, 2, 2, 3, 3));
  const Float4 f = __builtin_convertvector(high >> 16, Float4);
  return f * 0x1p-15f + f * kSampleTail;
}

// Two frames' reads `v0` and `v1`, each the left/right pair of frame k then of frame k + 1,
// interpolated with the weights in `w` (each given for both lanes of its frame).
inline Float4 InterpolatePairs(Float4 v0, Float4 v1, Float4 w) noexcept {
  const Float4 at = __builtin_shufflevector(v0, v1, 0, 1, 4, 5);
  const Float4 next = __builtin_shufflevector(v0, v1, 2, 3, 6, 7);
  return at + (next - at) * w;
}

// Audio thread: the interpolated reads of `count` (at most kRunFrames) frames from
// `position` + `fraction`, stepping the fraction by `step`, into `run` as left/right pairs;
// returns the fraction after them. Only for read points ReadsStayInside has cleared: the
// whole frames then fit 32 bits and k + 1 is inside.
inline float ReadFramesInside(int32_t position, float fraction, float step, int32_t count,
                              float* run) noexcept {
  const int16_t* base = gSampleBuffer + 2 * int64_t{position};
  int32_t i = 0;
  for (; i + 2 <= count; i += 2) {
    const float next = fraction + step;
    const Float4 f = {fraction, next, fraction, next};
    fraction = next + step;
    const Int4 t = __builtin_convertvector(f, Int4);
    const Int4 whole = t + (__builtin_convertvector(t, Float4) > f);  // floor: true is −1
    const Float4 w = f - __builtin_convertvector(whole, Float4);
    const Float4 m = InterpolatePairs(SampleValues(base + 2 * whole[0]), SampleValues(base + 2 * whole[1]),
                                      __builtin_shufflevector(w, w, 0, 0, 1, 1));
    std::memcpy(run + 2 * i, &m, sizeof m);
  }
  for (; i < count; ++i) {
    const StereoValue m = ReadInterpolated(position, fraction);
    run[2 * i] = m.left;
    run[2 * i + 1] = m.right;
    fraction += step;
  }
  return fraction;
}
