// The seams Cut and Paste make in the Sample Buffer: the two crossfade buffers that keep the
// frames a seam used to continue with, and the crossfade from them into the frames now there.
// Main thread, every function here.
#pragma once

#include <cstdint>

// The most frames a crossfade buffer keeps (gCrossfadeFrames is at most this).
constexpr int32_t kSeamFrames = 512;

struct CrossfadeBuffer {
  int16_t samples[2 * kSeamFrames];  // interleaved stereo
  int32_t frames;                    // frames kept, fewer near the buffer's end
};

// Buffer A: the frames that followed the last copied or cut selection. Buffer B: the frames
// found at the seam being made.
extern CrossfadeBuffer gCrossfadeBuffers[2];
constexpr int kCrossfadeA = 0;
constexpr int kCrossfadeB = 1;

// The seam's length n: gCrossfadeFrames, held to 1..512.
int32_t SeamFrames();
// Keeps the n frames from `at` (only those inside the buffer) in `buffer`.
void KeepSeamFrames(CrossfadeBuffer& buffer, int64_t at);
// The seam at `at`: for i from 0 while frames exist in the buffer and in `old`, up to n - 1,
// frame at + i becomes i × new / n + (n - i) × old[i] / n, each quotient truncated toward
// zero, for left and right alike. Written in one hold of gEngineLock.
void CrossfadeSeam(int64_t at, const CrossfadeBuffer& old);
