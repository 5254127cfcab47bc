// InitAudio and the follower's velocity table.
#include "engine/AudioStartup.h"

#include "engine/devices/AudioDevices.h"
#include "engine/devices/AudioPreferences.h"
#include "engine/AudioSetupControls.h"
#include "engine/EngineHooks.h"
#include "engine/exports/OutputGrab.h"
#include "engine/players/SoundChannels.h"
#include "engine/render/OutputMix.h"
#include "engine/voices/VoicePool.h"

uint8_t gFollowerVelocityTable[128] = {};

int InitAudio() noexcept {
  InstallAudioSetupControls();
  ResetOutputLevels();
  EnumerateAudioDevices();
  gSavedDeviceMissing = RestoreSavedAudioDevices();
  RunDevicesChosenHook();
  if (!CreateSoundChannels()) return 0;
  gActiveVoices = nullptr;
  gGrabCountdown.store(0, std::memory_order_release);
  gBusPosition.store(1, std::memory_order_release);
  static constexpr uint8_t kLowLevels[7] = {10, 20, 35, 50, 65, 80, 95};
  for (int32_t i = 0; i < 7; ++i) gFollowerVelocityTable[i] = kLowLevels[i];
  for (int32_t i = 7; i < 128; ++i) gFollowerVelocityTable[i] = static_cast<uint8_t>(110 + (i - 7) / 12);
  return 1;
}
