// Sample Buffer frames changed in place by a formula while voices may play them: each stretch
// is copied out and back in one short hold of gEngineLock, the arithmetic done between the
// holds. Main thread.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "data/samples/SampleBufferSize.h"
#include "engine/memory/SampleBufferMoves.h"

// The part of [start, start + count) inside the Sample Buffer; count 0 when none of it is.
struct FrameRange {
  int64_t start;
  int64_t count;
};
inline FrameRange InsideBuffer(int64_t start, int64_t count) {
  const int64_t frames = std::max(gSampleFrames, 0);
  const int64_t from = std::clamp<int64_t>(start, 0, frames);
  const int64_t to = std::clamp<int64_t>(start + std::max<int64_t>(count, 0), from, frames);
  return FrameRange{from, to - from};
}

// Calls `visit(samples, first, n)` for each stretch of `range`: `samples` holds n interleaved
// stereo frames, `first` the index of the first one within the range. With `write` the
// stretch is put back afterwards.
template <typename Visit>
void ForEachStretch(FrameRange range, bool write, Visit visit) {
  if (range.count <= 0) return;
  std::vector<int16_t> samples(static_cast<size_t>(2 * std::min(range.count, kSampleFramesPerHold)));
  for (int64_t done = 0; done < range.count; done += kSampleFramesPerHold) {
    const int64_t n = std::min(kSampleFramesPerHold, range.count - done);
    TakeSampleFrames(range.start + done, n, samples.data());
    visit(samples.data(), done, n);
    if (write) PutSampleFrames(samples.data(), range.start + done, n);
  }
}

// The largest magnitude of both channels over the range, -32768 counting as 32768.
inline int32_t PeakOf(FrameRange range) {
  int32_t peak = 0;
  ForEachStretch(range, false, [&peak](const int16_t* s, int64_t, int64_t n) {
    for (int64_t i = 0; i < 2 * n; ++i) peak = std::max(peak, s[i] < 0 ? -int32_t{s[i]} : int32_t{s[i]});
  });
  return peak;
}

// A result brought into the 16-bit range, truncated toward zero first.
inline int16_t Stored16(double value) {
  return static_cast<int16_t>(std::clamp(static_cast<int64_t>(value), int64_t{-32768}, int64_t{32767}));
}
