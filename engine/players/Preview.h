// The preview player: a whole sample file read into memory and played once for the Sample
// Library, at a volume of 0..127.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/players/AuxPlayer.h"

// 1 while a preview is held in memory. Written by the main thread.
extern std::atomic<int32_t> gPreviewActive;
// Set by the preview's callback when its buffer has played; the periodic task clears it.
extern std::atomic<int32_t> gPreviewDone;

// Main thread: plays `bytes` of big-endian sound from the current position of the open file
// `fd`, which they take over and close. Only what the file holds past that position and what
// fits under the preview ceiling is played; the mono form shows alert 11 when the ceiling cuts it.
// No memory: nothing plays. A preview still playing is stopped first.
void PreviewStereoFile(int fd, int32_t bytes, int32_t volume);
void PreviewMonoFile(int fd, int32_t bytes, int32_t volume);

// Audio thread: the preview player's callback; sets gPreviewDone.
void PreviewDoneCallback(AuxPlayer& player) noexcept;

// Main thread: stops the preview at once and frees its memory.
void StopPreview() noexcept;
