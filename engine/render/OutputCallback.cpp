// OutputIOProc: render, mix into the device pairs, advance the bus, time, dispatch MIDI.
#include "engine/render/OutputCallback.h"

#include "engine/devices/AudioDevices.h"
#include "engine/devices/AudioDeviceService.h"
#include "engine/devices/AudioInput.h"
#include "engine/memory/AudioMemory.h"
#include "engine/devices/DevicePairs.h"
#include "engine/EngineControl.h"
#include "engine/EngineHooks.h"
#include "engine/render/OutputMix.h"
#include "engine/render/RenderVoices.h"
#include "engine/players/SoundChannels.h"
#include "platform/Clock.h"
#include "platform/audio/OfflineDevice.h"
#include "platform/realtime/EngineLock.h"

std::atomic<int32_t> gRenderMicroseconds{0};
std::atomic<uint32_t> gAudioDropouts{0};
std::atomic<uint32_t> gWrongSizeBuffers{0};
std::atomic<int32_t> gBufferSizeChanged{0};
float gProcessingLoad = 0.0f;

namespace {

// Accepts the buffer list only when each entry has exactly the expected frames, a data pointer and
// at least one channel. An empty list passes, so the caller checks the count first.
bool SizesMatch(const AudioBufferList& list, int32_t frames) noexcept {
  if (frames <= 0 || frames > kMaxDeviceFrames) return false;
  for (int32_t b = 0; b < list.count; ++b) {
    if (list.buffers[b].frames != frames || !list.buffers[b].data ||
        list.buffers[b].channels < 1) {
      return false;
    }
  }
  return true;
}

// Adds each connected bus to its device pair, ramping the level from the previous to the current
// value. A bus with no pair is skipped before its levels are touched, so its previous level stays
// as it was until it is connected again.
void MixBuses(AudioBufferList& list, int32_t frames, int32_t position) noexcept {
  for (int32_t b = 0; b < kBusCount; ++b) {
    const int32_t pair = gOutputPairs[b].load(std::memory_order_acquire);
    if (pair <= 0) continue;
    float& curL = gOutputLevels[b];
    float& curR = gOutputLevels[kBusCount + b];
    float& prevL = gOutputLevels[2 * kBusCount + b];
    float& prevR = gOutputLevels[3 * kBusCount + b];
    PairPlace place;
    if (FindPair(list, pair - 1, place)) {
      const float* bus = gOutputBuses[b] + 2 * static_cast<int64_t>(position);
      const float slopeL = (curL - prevL) / frames;
      const float slopeR = (curR - prevR) / frames;
      float* left = place.left->data + place.leftChannel;
      float* right = place.right->data + place.rightChannel;
      const int32_t strideL = place.left->channels;
      const int32_t strideR = place.right->channels;
      for (int32_t i = 0; i < frames; ++i) {
        // The channels are stepped by stride because left and right may lie in different buffers
        // with different channel counts. Adding lets several buses feed the same pair.
        left[i * strideL] += bus[2 * i] * (prevL + slopeL * i);
        right[i * strideR] += bus[2 * i + 1] * (prevR + slopeR * i);
      }
    }
    // This also runs when the pair is not found in the list, so a level change made meanwhile
    // causes no late ramp.
    prevL = curL;
    prevR = curR;
  }
}

}  // namespace

int32_t OutputIOProc(const AudioBufferList* input, AudioBufferList* output) noexcept {
  const uint64_t start = Microseconds();
  // A failed try returns before anything else, so that call also skips input, MIDI dispatch and
  // the render time.
  if (!TryLockEngine()) {
    gAudioDropouts.fetch_add(1, std::memory_order_relaxed);
    return 0;
  }
  TakeOverloadReports();
  DrainSoundChannels();
  // Input work comes before the output size check, so it still runs when the output buffer is
  // rejected.
  if (input && AudioMemoryLaidOut()) InputIOProc(input);
  if (output && output->count > 0 && output->buffers) {
    const int32_t frames = gOutputFrames;
    if (!SizesMatch(*output, frames)) {
      gWrongSizeBuffers.fetch_add(1, std::memory_order_relaxed);
      gBufferSizeChanged.store(1, std::memory_order_release);
    } else if (AudioMemoryLaidOut()) {
      // Voices write at gBusPosition and MixBuses must read those same frames, so the position is
      // taken once here and moved on only after the mix.
      const int32_t position = gBusPosition.load(std::memory_order_relaxed);
      const int notePlayed = RenderVoices();
      MixBuses(*output, frames, position);
      MixSoundChannels(*output, frames);
      // The bus position stays where it is unless RenderVoices returned 1.
      if (notePlayed == 1) {
        const int32_t next = position + frames;
        gBusPosition.store(next >= gBusLength ? 1 : next, std::memory_order_relaxed);
      }
    }
  }
  const uint64_t end = Microseconds();
  gRenderMicroseconds.store(
      (start >> 32) == (end >> 32) ? static_cast<int32_t>(static_cast<uint32_t>(end) -
                                                          static_cast<uint32_t>(start))
                                   : 123,
      std::memory_order_relaxed);
  // Dispatch follows the second clock reading, so its time is not counted in the render time. It
  // still holds the lock, and it also runs after a buffer of the wrong size.
  if (gAudioStopped.load(std::memory_order_acquire) == 0) RunMidiDispatch();
  UnlockEngine();
  return 0;
}

// At 441 frames the period is 441000000 / 44100 = 10000 microseconds, so a render time of 2500
// gives 25 percent. A period of zero gives a load of 0.
void ComputeProcessingLoad() noexcept {
  const int32_t frames = gOutputFrames;
  const int32_t period = frames * 1000000 / 44100;
  gProcessingLoad = period > 0 ? static_cast<float>(int64_t{gRenderMicroseconds.load()} * 100) /
                                     static_cast<float>(period)
                               : 0.0f;
}
