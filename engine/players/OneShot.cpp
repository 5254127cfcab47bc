// The one-shot: buffers moving through the Sample Buffer, stopping at its end, and the fade.
#include "engine/players/OneShot.h"

#include <algorithm>

#include "engine/memory/AudioMemory.h"
#include "engine/players/SoundChannels.h"
#include "engine/voices/ZoneRequests.h"
#include "platform/realtime/EngineLock.h"

OneShotState gOneShot;

namespace {

// Frames of a buffer starting at `frame`: 2,048, fewer near the end of the Sample Buffer.
int32_t BufferFrames(int32_t frame) noexcept {
  if (!gSampleBuffer || frame < 0 || frame >= gSampleFrames) return 0;
  return std::min(kOneShotFrames, gSampleFrames - frame);
}

AuxCommand BufferAt(int32_t frame) noexcept {
  return {AuxCommandKind::Buffer, gSampleBuffer + 2 * int64_t{frame}, BufferFrames(frame), 2, 0};
}

// Fades the `frames` frames from `frame` in place to silence: frame g × (1 - g / frames),
// truncated toward zero.
void FadeOut(int32_t frame, int32_t frames) noexcept {
  int16_t* s = gSampleBuffer + 2 * int64_t{frame};
  for (int32_t g = 0; g < frames; ++g) {
    const float gain = 1.0f - static_cast<float>(g) / static_cast<float>(frames);
    s[2 * g] = static_cast<int16_t>(static_cast<float>(s[2 * g]) * gain);
    s[2 * g + 1] = static_cast<int16_t>(static_cast<float>(s[2 * g + 1]) * gain);
  }
}

}  // namespace

void StartOneShot(int32_t frame, int32_t listen, int32_t onlyOne) noexcept {
  if (BufferFrames(frame) == 0) return;
  LockEngine();
  gOneShot.frame = frame;
  gOneShot.playOffset.store(0, std::memory_order_release);
  gOneShot.playing.store(1, std::memory_order_release);
  UnlockEngine();
  if (listen == 0) {
    gZoneRequest.velocity = 0;
  } else if (onlyOne != 0) {
    gZoneRequest.velocity = 100;
  }
  // The volume goes ahead of the first buffer, so that buffer too plays at it.
  QueueAuxVolume(gOneShotPlayer, gZoneRequest.velocity);
  const AuxCommand buffer = BufferAt(frame);
  QueueAuxBuffer(gOneShotPlayer, buffer.samples, buffer.frames, 2);
  QueueAuxCallback(gOneShotPlayer);
  gOneShot.more.store(1, std::memory_order_release);
}

void OneShotCallback(AuxPlayer& player) noexcept {
  OneShotState& s = gOneShot;
  const int32_t offset = s.playOffset.load(std::memory_order_relaxed) + kOneShotBytes;
  s.playOffset.store(offset, std::memory_order_release);
  s.frame += kOneShotFrames;
  s.consumed.store(1, std::memory_order_release);
  if (s.loadedBytes.load(std::memory_order_acquire) <= offset) {
    s.more.store(0, std::memory_order_release);
  }
  const AuxCommand next = BufferAt(s.frame);
  if (gZoneRequest.active.load(std::memory_order_acquire) != 0) {
    if (s.more.load(std::memory_order_acquire) != 0 && next.frames > 0) {
      QueueFromCallback(player, next);
      QueueFromCallback(player, {AuxCommandKind::Callback, nullptr, 0, 0, 0});
      return;
    }
  } else if (next.frames > 0) {
    FadeOut(s.frame, next.frames);
    QueueFromCallback(player, next);
  }
  s.playing.store(0, std::memory_order_release);
}
