// The clamp-free read of a run of frames whose read points all lie inside the Sample Buffer:
// the same values as the clamped interpolated read, four frames at a time, and its mix.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "engine/memory/AudioMemory.h"
#include "engine/render/FilterStep.h"
#include "engine/render/RenderPath.h"
#include "engine/render/RenderShared.h"

// The same source compiled for baseline x86-64 and for AVX2 (without FMA, so that every
// product and sum rounds as on the baseline path and the buses come out the same bit for bit).
namespace baseline_path {
#include "engine/render/ReadInsideKernels.h"  // IWYU pragma: keep
}  // namespace baseline_path

// clang (the fuzzing build) spells the same target switch its own way.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif
namespace avx2_path {
#include "engine/render/ReadInsideKernels.h"  // IWYU pragma: keep
}  // namespace avx2_path
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

// Audio thread: the clamp-free read of frames first .. first + count − 1 (at most
// kRunFrames) from `position` + `fraction` stepping by `step`, and the rest of each frame's
// work as MixRun does it, `run` the scratch; returns the fraction after them. On the path
// chosen at start-up where no filter runs inside the read (without one, or in a filter
// group); a filter inside it keeps its state in registers only on the baseline path
// (measured: the AVX2 build of it is slower).
template <typename Filter>
inline float ReadAndMixInside(const RenderSetup& s, Filter& filter, int32_t position, float fraction, float step,
                              int32_t first, int32_t count, float* run) noexcept {
  constexpr bool kNoFilterInside = std::is_same_v<Filter, NoFilterStep> || DefersRuns<Filter>;
  if (kNoFilterInside && gRenderPath == RenderPath::kAvx2) {
    return avx2_path::ReadAndMixInside(s, filter, position, fraction, step, first, count, run);
  }
  return baseline_path::ReadAndMixInside(s, filter, position, fraction, step, first, count, run);
}

// Audio thread: the reads alone into `run` as left/right pairs, on the chosen path.
inline float ReadFramesInside(int32_t position, float fraction, float step, int32_t count, float* run) noexcept {
  if (gRenderPath == RenderPath::kAvx2) return avx2_path::ReadFramesInside(position, fraction, step, count, run);
  return baseline_path::ReadFramesInside(position, fraction, step, count, run);
}
