// The engine's StopAudio and StartAudio behind the data layer's hooks.
#include "engine/EngineAccessInstall.h"

#include "data/EngineAccess.h"
#include "engine/EngineControl.h"

namespace {
bool AudioRunning() noexcept { return gAudioRunning.load(std::memory_order_acquire) == 1; }
}  // namespace

void InstallEngineAccess() noexcept {
  EngineAccessHooks hooks;
  hooks.stopAudio = StopAudio;
  hooks.startAudio = StartAudio;
  hooks.audioRunning = AudioRunning;
  SetEngineAccessHooks(hooks);
}
