// The grab of the mixed output into the Output Buffer.
#include "engine/exports/OutputGrab.h"

#include <algorithm>
#include <cmath>

#include "engine/memory/AudioMemory.h"
#include "platform/realtime/EngineLock.h"

std::atomic<int32_t> gGrabCountdown{0};
std::atomic<int32_t> gOutputSaveInProgress{0};

namespace {
constexpr int64_t kClearChunkSamples = 16384;  // zeroed under one hold of the engine lock
float gGrabMix[2 * kGrabMixFrames];  // audio thread only
}  // namespace

int16_t GrabSample(float sample) noexcept {
  if (sample > 0.99f) return 32767;
  if (sample < -0.99f) return -32767;
  if (std::isnan(sample)) return 0;
  return static_cast<int16_t>(sample * 32767.0f);
}

void GrabOutput(bool notePlayed, int32_t frames) noexcept {
  const int32_t position = gOutputGrabPosition.load(std::memory_order_relaxed);
  const int32_t capacity = gOutputBufferFrames;
  if (notePlayed && position < capacity && frames > 0) {
    gGrabCountdown.store(kGrabHoldFrames / frames, std::memory_order_relaxed);
  }
  int32_t countdown = gGrabCountdown.load(std::memory_order_relaxed);
  if (countdown <= 0 || position >= capacity || frames <= 0 || frames > kGrabMixFrames) return;

  const int32_t bus = gBusPosition.load(std::memory_order_relaxed);
  for (int32_t i = 0; i < 2 * frames; ++i) gGrabMix[i] = 0.0f;
  for (int32_t k = 0; k < kBusCount; ++k) {
    const float* ring = gOutputBuses[k] + 2 * static_cast<int64_t>(bus);
    for (int32_t i = 0; i < 2 * frames; ++i) gGrabMix[i] += ring[i];
  }
  const int32_t room = capacity - position;
  const int32_t written = frames < room ? frames : room;
  int16_t* out = gOutputBuffer + 2 * static_cast<int64_t>(position);
  for (int32_t i = 0; i < 2 * written; ++i) out[i] = GrabSample(gGrabMix[i]);
  // A clear by the main thread since the load wins: the position then stays where it put it.
  int32_t expected = position;
  gOutputGrabPosition.compare_exchange_strong(expected, position + written,
                                              std::memory_order_relaxed);
  if (position + written >= capacity) countdown = 0;
  gOutputSaveInProgress.store(0, std::memory_order_relaxed);
  gGrabCountdown.store(countdown - 1, std::memory_order_relaxed);
}

void ClearOutputBuffer() noexcept {
  gOutputGrabPosition.store(0, std::memory_order_relaxed);
  int16_t* buffer = gOutputBuffer;
  if (!buffer) return;
  // The grab writes under the engine lock: each chunk is zeroed under a short hold, so that
  // no chunk is cleared while a buffer is written into it.
  const int64_t samples = 2 * static_cast<int64_t>(gOutputBufferFrames);
  for (int64_t from = 0; from < samples; from += kClearChunkSamples) {
    const int64_t to = from + kClearChunkSamples < samples ? from + kClearChunkSamples : samples;
    LockEngine();
    std::fill(buffer + from, buffer + to, int16_t{0});
    UnlockEngine();
  }
}
