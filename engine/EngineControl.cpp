// StopAudio, StartAudio and ResetVoices.
#include "engine/EngineControl.h"

#include "engine/devices/AudioDevices.h"
#include "engine/memory/AudioMemory.h"
#include "engine/EngineHooks.h"
#include "engine/control/VoiceModulation.h"
#include "engine/voices/RetiredRecords.h"
#include "engine/voices/VoicePool.h"
#include "platform/Clock.h"
#include "platform/realtime/EngineLock.h"

std::atomic<int32_t> gAudioRunning{0};
std::atomic<int32_t> gAudioStopped{1};

namespace {

// Under the engine lock, so that the audio thread never sees the walk half done.
void ReleaseActiveVoices() noexcept {
  LockEngine();
  int32_t walked = 0;
  for (Voice* voice = gActiveVoices; voice && walked < kVoiceCount; voice = voice->Next, ++walked) {
    voice->AmpEnvelope.Stage = kStageRelease;
  }
  UnlockEngine();
}

// Notes ended with the engine keep no modulation: a voice started later finds its slots idle
// and their links gone. Engine stopped only.
void EmptyAllModulation() noexcept {
  for (Voice& voice : gVoices) EmptyVoiceModulation(voice);
}

// Installs the callbacks; MIDI dispatch stays held when `releaseDispatch` is false.
void StartEngine(bool releaseDispatch) noexcept {
  if (gAudioRunning.load(std::memory_order_acquire) == 1) return;
  if (!AudioMemoryLaidOut()) return;
  gAudioRunning.store(1, std::memory_order_release);
  if (releaseDispatch) gAudioStopped.store(0, std::memory_order_release);
  StartAudioDevices();
}

}  // namespace

void StopAudio() noexcept {
  if (gAudioRunning.load(std::memory_order_acquire) == 0) {
    FreeAllRetiredRecords();
    return;
  }
  gAudioRunning.store(0, std::memory_order_release);
  gAudioStopped.store(1, std::memory_order_release);
  ReleaseActiveVoices();
  StopAudioDevices();
  // The callbacks are gone: the lists are the main thread's until the next start.
  int32_t walked = 0;
  for (Voice* voice = gActiveVoices; voice && walked < kVoiceCount; voice = voice->Next, ++walked) {
    if (voice->ZoneVoiceCount) --*voice->ZoneVoiceCount;
  }
  EmptyAllModulation();
  BuildFreeVoiceList();
  gActiveVoices = nullptr;
  gPlayingVoiceCount.store(0, std::memory_order_release);
  gRecordingVoiceCount.store(0, std::memory_order_release);
  FreeAllRetiredRecords();
}

void StartAudio() noexcept { StartEngine(true); }

void ResetVoices() noexcept {
  // An engine held stopped (the Audio Setup window is open) waits for whoever stopped it.
  const bool wasRunning = gAudioRunning.load(std::memory_order_acquire) == 1;
  gAudioStopped.store(1, std::memory_order_release);
  ReleaseActiveVoices();
  StopAudio();
  const uint64_t deadlineTicks = Microseconds() * 60 / 1000000 + GetDblTime() / 4;
  EmptyAllModulation();
  BuildFreeVoiceList();
  gActiveVoices = nullptr;
  gPlayingVoiceCount.store(0, std::memory_order_release);
  WaitUntilMicroseconds((deadlineTicks * 1000000 + 59) / 60);
  gPlayingVoiceCount.store(0, std::memory_order_release);
  gRecordingVoiceCount.store(0, std::memory_order_release);
  ClearKeyboardLatches();
  if (!wasRunning) return;
  StartEngine(false);
  gAudioStopped.store(0, std::memory_order_release);
}
