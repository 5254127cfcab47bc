// The stream player's start, its callback and the shared stream state.
#include "engine/players/DiskStream.h"

#include <algorithm>

#include "engine/players/SoundChannels.h"
#include "platform/files/FileOps.h"
#include "platform/realtime/EngineLock.h"

// Keeps a stream going by having the callback queue itself again behind every buffer it queues.
// StartStream sets the shared state, then queues a volume, the first buffer and the first
// callback. From then on StreamCallback asks for a refill, picks the buffer to play next and ends
// the chain once the queued position reaches the file's length.
DiskStreamState gDiskStream;
int16_t gStreamBuffers[2][2 * kStreamBufferFrames];
std::atomic<int32_t> gStreamStopRequests[kStreamSlots];

namespace {

uint8_t ClampedVolume(int32_t volume) noexcept {
  return static_cast<uint8_t>(std::clamp(volume, 0, 127));
}

}  // namespace

void SetStreamQueuedPosition(int32_t frames) noexcept {
  LockEngine();
  gDiskStream.queuedPosition.store(frames, std::memory_order_release);
  UnlockEngine();
}

void CloseDiskStream() noexcept {
  DiskStreamState& s = gDiskStream;
  if (s.fileRef >= 0) CloseFile(s.fileRef);
  // With -1 stored, a second call closes nothing.
  s.fileRef = -1;
  s.playing.store(0, std::memory_order_release);
  s.ended.store(0, std::memory_order_release);
  s.refillRequested.store(0, std::memory_order_release);
  s.queuedPosition.store(0, std::memory_order_release);
  s.readPosition.store(0, std::memory_order_release);
}

void ClearStreamStopRequests() noexcept {
  for (auto& request : gStreamStopRequests) request.store(0, std::memory_order_release);
}

void StartStream(int32_t buffer, int32_t frames, int32_t volume) noexcept {
  const int32_t b = buffer == 1 ? 1 : 0;
  const uint8_t v = ClampedVolume(volume);
  LockEngine();
  gDiskStream.playingBuffer.store(b, std::memory_order_release);
  gDiskStream.bufferFrames = std::clamp(frames, 0, kStreamBufferFrames);
  // Recording the volume as already applied keeps the first callback from sending it again.
  gDiskStream.appliedVolume = v;
  gStreamVolume.store(v, std::memory_order_release);
  UnlockEngine();
  QueueAuxVolume(gStreamPlayer, v);
  QueueAuxBuffer(gStreamPlayer, gStreamBuffers[b], gDiskStream.bufferFrames, 2);
  QueueAuxCallback(gStreamPlayer);
  gDiskStream.playing.store(1, std::memory_order_release);
  LockEngine();
  // The count is added to the position already there, so the stream's starting position has to be
  // set before this call.
  gDiskStream.queuedPosition.fetch_add(kStreamBufferFrames, std::memory_order_acq_rel);
  UnlockEngine();
}

void StreamCallback(AuxPlayer& player) noexcept {
  DiskStreamState& s = gDiskStream;
  s.refillRequested.store(1, std::memory_order_release);
  const int32_t queued = s.queuedPosition.load(std::memory_order_acquire);
  // Returning without queuing anything ends the chain, since no callback is left to run.
  if (queued >= s.length.load(std::memory_order_acquire)) {
    QuietFromCallback(player);
    s.playing.store(0, std::memory_order_release);
    s.ended.store(1, std::memory_order_release);
    s.queuedPosition.store(0, std::memory_order_release);
    return;
  }
  int32_t buffer = s.playingBuffer.load(std::memory_order_relaxed);
  // The other buffer is used only when a whole buffer has been read beyond the queued position.
  // With 8192 queued and 16384 read, it switches and 16384 become queued; if no more has been read
  // by the next callback, the same buffer is queued again and the position stays.
  if (queued <= s.readPosition.load(std::memory_order_acquire) - kStreamBufferFrames) {
    buffer = 1 - buffer;
    s.playingBuffer.store(buffer, std::memory_order_release);
    s.queuedPosition.store(queued + kStreamBufferFrames, std::memory_order_release);
  }
  const uint8_t volume = std::min<uint8_t>(gStreamVolume.load(std::memory_order_acquire), 127);
  // The volume is queued ahead of the buffer, so it applies from that buffer's first frame.
  if (volume != s.appliedVolume) {
    s.appliedVolume = volume;
    QueueFromCallback(player, {AuxCommandKind::Volume, nullptr, 0, 0, volume});
  }
  QueueFromCallback(player, {AuxCommandKind::Buffer, gStreamBuffers[buffer], s.bufferFrames, 2, 0});
  QueueFromCallback(player, {AuxCommandKind::Callback, nullptr, 0, 0, 0});
}
