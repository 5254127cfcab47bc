// The stream player: a stereo file played from disk through two 8,192-frame buffers that the
// periodic task refills (RefillStreamBuffer) while the player's callback queues them in turn.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "engine/StreamVolume.h"  // gStreamVolume
#include "engine/players/AuxPlayer.h"

constexpr int32_t kStreamBufferFrames = 8192;
constexpr int32_t kStreamBufferBytes = kStreamBufferFrames * 4;  // 32 KB of file data
constexpr int32_t kStreamSlots = 16;

// The one disk stream. The callback (audio thread) writes queuedPosition, refillRequested, ended,
// playing and playingBuffer; the main thread writes the rest, and writes queuedPosition only
// under gEngineLock. Counters are published with release and read with acquire.
struct DiskStreamState {
  std::atomic<int32_t> queuedPosition;  // frames handed to the player so far
  std::atomic<int32_t> readPosition;    // frames read into the stream buffers so far
  std::atomic<int32_t> length;          // frames of the file
  std::atomic<uint8_t> refillRequested;
  std::atomic<uint8_t> ended;
  std::atomic<uint8_t> playing;  // gStreamPlaying
  std::atomic<uint8_t> loop;
  std::atomic<int32_t> playingBuffer;  // the stream buffer queued last (0 or 1)
  int32_t bufferFrames;                // audio thread: frames of each queued buffer
  uint8_t appliedVolume;               // audio thread: the volume last sent to the player
  int32_t dataOffset;                  // main thread: where the sound starts in the file
  int fileRef = -1;                    // main thread: the open file, -1 none
  std::string fileName;                // main thread: for the status line
  std::atomic<int16_t> slot;           // the MIDI channel whose all-notes-off stops the stream
};
extern DiskStreamState gDiskStream;

// Native stereo frames, filled by the main thread before the read position is published.
extern int16_t gStreamBuffers[2][2 * kStreamBufferFrames];
// One per MIDI channel: set by that channel's all-notes-off to stop a stream started from it;
// cleared by the refill that obeys it and when a Setup is saved.
extern std::atomic<int32_t> gStreamStopRequests[kStreamSlots];

// Main thread: starts the stream player on stream buffer `buffer` (0 or 1) of `frames` frames.
void StartStream(int32_t buffer, int32_t frames, int32_t volume) noexcept;
// Audio thread: the stream player's callback, run each time a queued buffer has played.
void StreamCallback(AuxPlayer& player) noexcept;
// Main thread: sets the queued position under gEngineLock.
void SetStreamQueuedPosition(int32_t frames) noexcept;
// Main thread, the stream player quiet: the stream's file closed and the stream idle.
void CloseDiskStream() noexcept;
// Main thread, a Setup being saved: every stop request cleared.
void ClearStreamStopRequests() noexcept;
