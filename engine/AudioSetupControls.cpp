// Device lists, default pairs and buffer sizes for the Audio Setup window.
#include "engine/AudioSetupControls.h"

#include <cstring>

#include "engine/EngineHooks.h"
#include "engine/render/OutputMix.h"

char gDeviceUIDs[kMaxAudioDevices][kDeviceUidBytes] = {};
int32_t gInputDeviceItems[kMaxAudioDevices] = {};
int32_t gInputDeviceItemCount = 0;
int32_t gOutputDeviceItems[kMaxAudioDevices] = {};
int32_t gOutputDeviceItemCount = 0;

namespace {

AudioSetupWindowSide gWindowSide;  // main thread only

void Run(void (*step)() noexcept) noexcept {
  if (step) step();
}

// Pairs of one side of a device: its channels / 2 (a lone channel is no pair).
int16_t Pairs(int32_t channels) noexcept { return static_cast<int16_t>(channels / 2); }

void DevicesChosen() noexcept {
  InitAudioSetupControls();
  Run(gWindowSide.updateZoneInputMenu);
  Run(gWindowSide.updateZoneOutputMenu);
}

}  // namespace

void FillAudioDevicePopups() noexcept {
  gInputDeviceItemCount = 0;
  gOutputDeviceItemCount = 0;
  for (int32_t d = 0; d < gAudioDeviceCount && d < kMaxAudioDevices; ++d) {
    const AudioDeviceRecord& record = gAudioDevices[d];
    std::memcpy(gDeviceUIDs[d], record.Info.id, kDeviceUidBytes);
    gDeviceUIDs[d][kDeviceUidBytes - 1] = '\0';
    if (record.Kind & kDeviceInputOnly) gInputDeviceItems[gInputDeviceItemCount++] = d;
    if (record.Kind & kDeviceOutputOnly) gOutputDeviceItems[gOutputDeviceItemCount++] = d;
  }
  Run(gWindowSide.fillDevicePopups);
}

void InitAudioSetupControls() noexcept {
  if (gPreferencesLoaded == 0) {
    const bool haveInput = gInputDevice >= 0 && gInputDevice < gAudioDeviceCount;
    const bool haveOutput = gOutputDevice >= 0 && gOutputDevice < gAudioDeviceCount;
    gInputPairCount = haveInput ? Pairs(gAudioDevices[gInputDevice].InputChannels) : 0;
    gOutputPairCount = haveOutput ? Pairs(gAudioDevices[gOutputDevice].OutputChannels) : 0;
    for (int32_t n = 1; n <= kBusCount; ++n) {
      gInputPairs[n - 1].store(static_cast<int8_t>(gInputPairCount >= n ? n : 0),
                               std::memory_order_release);
      gOutputPairs[n - 1].store(static_cast<int8_t>(gOutputPairCount >= n ? n : 0),
                                std::memory_order_release);
    }
  }
  SetDeviceBufferFrames(gInputDevice, gPreferences.inputBufferSize, 1);
  SetDeviceBufferFrames(gOutputDevice, gPreferences.outputBufferSize, 0);
  Run(gWindowSide.showControls);
}

void SetAudioSetupWindowSide(const AudioSetupWindowSide& side) noexcept { gWindowSide = side; }

void EmptyAudioDevicePopups() noexcept { Run(gWindowSide.emptyDevicePopups); }

void InstallAudioSetupControls() noexcept {
  SetAudioSetupHooks(&FillAudioDevicePopups, &DevicesChosen);
}
