// The device thread's call of the program, cut into engine buffers and clamped.
#include "platform/audio/DeviceCallback.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioCallbackAdapter.h"
#include "platform/Clock.h"
#include "platform/audio/DeviceFlags.h"
#include "platform/audio/OfflineDevice.h"

namespace {

// Cuts a device period into equal engine buffers, runs the callback on each in order and limits
// the finished output once at the end. The chunk size is worked out beforehand by
// EngineChunkFrames, whose 0 for an unusable period leads RunDeviceBuffers to silence. In the
// limiter NaN is tested first, because it fails both range comparisons and would otherwise pass
// through.
void ClampOutput(float* output, int32_t count) noexcept {
  for (int32_t i = 0; i < count; ++i) {
    const float s = output[i];
    output[i] = std::isnan(s) ? 0.0f : s > 1.0f ? 1.0f : s < -1.0f ? -1.0f : s;
  }
}

}  // namespace

// 1024 runs whole, 4096 runs as two buffers of 2048, and 3072 gives 0 because 1024 frames would be
// left over.
int32_t EngineChunkFrames(int32_t period) noexcept {
  if (period <= 0) return 0;
  if (period <= kMaxDeviceFrames) return period;
  return period % kMaxDeviceFrames == 0 ? kMaxDeviceFrames : 0;
}

void RunDeviceBuffers(AudioIOProc proc, const float* input, int32_t inputChannels, float* output,
                      int32_t outputChannels, int32_t frames, int32_t chunk) noexcept {
  // Stamped before the period is checked, so a device delivering unfit periods still counts as
  // calling back and not as stalled.
  gLastCallbackMicroseconds.store(Microseconds(), std::memory_order_release);
  gDeviceCallbacks.fetch_add(1, std::memory_order_acq_rel);
  // Testing for zero first keeps the remainder from dividing by it.
  if (chunk <= 0 || frames % chunk != 0) {
    // The engine cannot run this period: the device must not keep what its buffer last held.
    if (output && frames > 0 && outputChannels > 0)
      std::fill(output, output + static_cast<int64_t>(frames) * outputChannels, 0.0f);
    gDeviceUnfitPeriods.fetch_add(1, std::memory_order_acq_rel);
    return;
  }
  for (int32_t done = 0; done < frames; done += chunk) {
    AudioBuffer in{const_cast<float*>(input) + static_cast<int64_t>(done) * inputChannels,
                   inputChannels, chunk};
    // Offsets count floats, not frames: with two channels the second 2048-frame piece starts at
    // float 4096.
    AudioBuffer out{output + static_cast<int64_t>(done) * outputChannels, outputChannels, chunk};
    AudioBufferList inList{1, &in};
    AudioBufferList outList{1, &out};
    RunAudioCallback(proc, input && inputChannels > 0 ? &inList : nullptr,
                     output && outputChannels > 0 ? &outList : nullptr);
  }
  if (output) ClampOutput(output, frames * outputChannels);
}
