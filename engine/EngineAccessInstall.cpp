// The engine's StopAudio, StartAudio and settings behind the data layer's hooks.
#include "engine/EngineAccessInstall.h"

#include <algorithm>

#include "data/EngineAccess.h"
#include "engine/AudioDevices.h"
#include "engine/AudioMemory.h"
#include "engine/Crossfade.h"
#include "engine/EngineControl.h"
#include "engine/RecordingSaveRequest.h"
#include "engine/VoiceModulation.h"
#include "engine/VoicePool.h"
#include "platform/realtime/EngineLock.h"

namespace {

bool AudioRunning() noexcept { return gAudioRunning.load(std::memory_order_acquire) == 1; }

void ReadValues(EnginePreferenceValues& out) noexcept {
  out.configuredMaxVoices = gConfiguredMaxVoices;
  out.crossfadeFrames = gCrossfadeFrames;
  out.recordingCounter = gRecordingCounter;
  out.inputBufferSize = gInputBufferSize;
  out.outputBufferSize = gOutputBufferSize;
  out.busFrames = gBusLength;
}

void SetVoiceLimit(int32_t voices) noexcept {
  gConfiguredMaxVoices = std::clamp(voices, 1, static_cast<int32_t>(kVoiceCount));
  gMaxVoices.store(gConfiguredMaxVoices, std::memory_order_release);
}

void SetRecordingCounter(int32_t counter) noexcept { gRecordingCounter = counter; }

// Under the engine lock, so that the audio thread never sees the walk half done.
void ReleaseAndEndModulation() noexcept {
  LockEngine();
  int32_t walked = 0;
  for (Voice* voice = gActiveVoices; voice && walked < kVoiceCount; voice = voice->Next, ++walked) {
    voice->AmpEnvelope.Stage = kStageRelease;
    StopVoiceModulation(*voice);
  }
  UnlockEngine();
}

void ClearSampleBuffer() noexcept {
  if (gSampleBuffer) std::fill_n(gSampleBuffer, static_cast<size_t>(gSampleFrames) * 2, int16_t{0});
}

}  // namespace

void InstallEngineAccess() noexcept {
  EngineAccessHooks hooks;
  hooks.stopAudio = StopAudio;
  hooks.startAudio = StartAudio;
  hooks.audioRunning = AudioRunning;
  hooks.readPreferenceValues = ReadValues;
  hooks.setVoiceLimit = SetVoiceLimit;
  hooks.setCrossfadeFrames = SetCrossfadeFrames;
  hooks.setRecordingCounter = SetRecordingCounter;
  hooks.releaseActiveVoices = ReleaseAndEndModulation;
  hooks.clearSampleBuffer = ClearSampleBuffer;
  SetEngineAccessHooks(hooks);
}
