// Moving, zeroing, putting and taking Sample Buffer frames while voices may play them: every
// change runs in bounded stretches, each under one short hold of gEngineLock.
#pragma once

#include <cstdint>

// Frames changed per hold of gEngineLock (64 KB of the buffer).
constexpr int64_t kSampleFramesPerHold = 16384;

// Main thread, every function below. A range is kept inside the Sample Buffer: the part of it
// outside the buffer is left out, and a range wholly outside does nothing.

// Moves `count` frames from `from` to `to`, stretch by stretch in the direction that keeps an
// overlapping move correct. The count is cut so that both ranges lie inside the buffer.
void MoveSampleFrames(int64_t from, int64_t to, int64_t count) noexcept;
// Silences frames [start, start + count).
void ZeroSampleFrames(int64_t start, int64_t count) noexcept;
// Writes `count` interleaved stereo frames from `frames` to frames [at, at + count).
void PutSampleFrames(const int16_t* frames, int64_t at, int64_t count) noexcept;
// Copies frames [at, at + count) into `out` (room for 2 × count samples) and returns how many
// frames were copied; copied under the lock too, since a recording writes the buffer from the
// audio thread.
int64_t TakeSampleFrames(int64_t at, int64_t count, int16_t* out) noexcept;
