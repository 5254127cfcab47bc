// The engine's StopAudio, StartAudio and settings behind the data layer's hooks.
#include "engine/EngineAccessInstall.h"

#include <algorithm>
#include <cstring>

#include "data/hooks/EngineAccess.h"
#include "engine/devices/AudioDevices.h"
#include "engine/memory/AudioMemory.h"
#include "engine/AudioSetupControls.h"
#include "engine/exports/BufferExports.h"
#include "engine/render/Crossfade.h"
#include "engine/EngineControl.h"
#include "engine/render/EnvelopeLibrary.h"
#include "engine/render/OutputMix.h"
#include "engine/exports/RecordingExport.h"
#include "engine/exports/RecordingSaveRequest.h"
#include "engine/memory/SampleBufferClear.h"
#include "engine/memory/SetupAudioMemory.h"
#include "engine/players/DiskStream.h"
#include "engine/players/Preview.h"
#include "engine/control/VoiceModulation.h"
#include "engine/voices/VoicePool.h"
#include "platform/realtime/EngineLock.h"

namespace {

void CopySelectedDeviceUid(int32_t device, char (&out)[kDeviceUidBytes]) noexcept {
  if (device < 0 || device >= gAudioDeviceCount) return;
  std::memcpy(out, gDeviceUIDs[device], kDeviceUidBytes);
  out[kDeviceUidBytes - 1] = '\0';
}

// A live pair as the preferences store it: 0 or less is none (0).
uint8_t SavedPair(int8_t pair) noexcept { return pair > 0 ? static_cast<uint8_t>(pair) : 0; }

bool AudioRunning() noexcept { return gAudioRunning.load(std::memory_order_acquire) == 1; }

void ReadValues(EnginePreferenceValues& out) noexcept {
  out.configuredMaxVoices = gConfiguredMaxVoices;
  out.crossfadeFrames = gCrossfadeFrames;
  out.recordingCounter = gRecordingCounter;
  out.inputBufferSize = gInputBufferSize;
  out.outputBufferSize = gOutputBufferSize;
  out.busFrames = gBusLength;
  CopySelectedDeviceUid(gInputDevice, out.inputDeviceUid);
  CopySelectedDeviceUid(gOutputDevice, out.outputDeviceUid);
  static_assert(kBusPairs == kBusCount);
  for (int32_t b = 0; b < kBusCount; ++b) {
    out.inputPairs[b] = SavedPair(gInputPairs[b].load(std::memory_order_acquire));
    out.outputPairs[b] = SavedPair(gOutputPairs[b].load(std::memory_order_acquire));
  }
  out.inputPairCount = gInputPairCount;
  out.outputPairCount = gOutputPairCount;
  out.followerInputPair = gFollowerInputPair.load(std::memory_order_acquire);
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

void SetAudioStopped(int32_t stopped) noexcept {
  gAudioStopped.store(stopped, std::memory_order_release);
}

int32_t AudioStopped() noexcept { return gAudioStopped.load(std::memory_order_acquire); }

bool SizeForSetup(int64_t outputMs, int64_t sampleMs, int64_t busMs, uint32_t& problems) {
  return SizeSetupAudioMemory(outputMs, sampleMs, busMs, problems, ResizeAudioMemory);
}

void RestoreDevices() { RestoreSavedAudioDevices(); }

void QuietPlayersForSave() noexcept {
  if (gPreviewActive.load(std::memory_order_acquire) != 0) StopPreview();
  ClearStreamStopRequests();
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
  hooks.clearSampleBuffer = ZeroSampleBuffer;
  hooks.setAudioStopped = SetAudioStopped;
  hooks.audioStopped = AudioStopped;
  hooks.sizeAudioMemoryForSetup = SizeForSetup;
  hooks.restoreSavedAudioDevices = RestoreDevices;
  hooks.saveBufferAndRelink = SaveBufferAndRelink;
  hooks.moveSessionRecordings = MoveSessionRecordings;
  hooks.initEnvelopeLibrary = InitEnvelopeLibrary;
  hooks.quietPlayersForSave = QuietPlayersForSave;
  SetEngineAccessHooks(hooks);
}
