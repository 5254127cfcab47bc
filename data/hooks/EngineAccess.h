// How the file and library code reaches the sound engine without depending on it: the engine
// installs its StopAudio, StartAudio and the settings it keeps in its own globals here.
// Main thread only.
#pragma once

#include <cstdint>

#include "data/setup/PreferencesRecord.h"

// The preference values that live in the engine's globals.
struct EnginePreferenceValues {
  int32_t configuredMaxVoices = 128;
  int32_t crossfadeFrames = 64;
  int32_t recordingCounter = 0;
  int32_t inputBufferSize = 0;
  int32_t outputBufferSize = 0;
  int32_t busFrames = 0;  // frames of each output bus ring
  // The selected devices' ids, NUL-terminated; kept as they are when no device is listed.
  char inputDeviceUid[kDeviceUidBytes] = {};
  char outputDeviceUid[kDeviceUidBytes] = {};
  // The device pair (counted from 1, 0 none) of inputs and outputs A to D, and the pairs
  // each selected device has.
  uint8_t inputPairs[kBusPairs] = {};
  uint8_t outputPairs[kBusPairs] = {};
  int16_t inputPairCount = 0;
  int16_t outputPairCount = 0;
  int32_t followerInputPair = 0;  // the input the followers analyse, 0 none
};

struct EngineAccessHooks {
  void (*stopAudio)() noexcept = nullptr;   // every voice dropped, callbacks removed
  void (*startAudio)() noexcept = nullptr;  // callbacks installed, MIDI dispatched again
  bool (*audioRunning)() noexcept = nullptr;
  void (*readPreferenceValues)(EnginePreferenceValues& out) noexcept = nullptr;
  void (*setVoiceLimit)(int32_t voices) noexcept = nullptr;  // 1..128
  bool (*setCrossfadeFrames)(int32_t frames) noexcept = nullptr;
  void (*setRecordingCounter)(int32_t counter) noexcept = nullptr;
  // Puts every active voice's amplitude envelope into release and ends its modulation.
  void (*releaseActiveVoices)() noexcept = nullptr;
  void (*clearSampleBuffer)() noexcept = nullptr;
  // gAudioStopped: 1 holds back MIDI dispatch while the Setup is rebuilt.
  void (*setAudioStopped)(int32_t stopped) noexcept = nullptr;
  int32_t (*audioStopped)() noexcept = nullptr;
  // Sizes the audio memory for a loaded Setup's stored lengths (ms) and lays it out; adds the
  // memory problem flag. False when no block could be had: the program must end.
  bool (*sizeAudioMemoryForSetup)(int64_t outputMs, int64_t sampleMs, int64_t busMs,
                                  uint32_t& problems) = nullptr;
  // The saved devices selected, and with a preferences file the record's pairs made live.
  void (*restoreSavedAudioDevices)() = nullptr;
  // The Sample Buffer saved beside the Setup and linked to the edited Preset.
  void (*saveBufferAndRelink)() = nullptr;
  // The recordings of this session moved into a folder of their own; the file result.
  int (*moveSessionRecordings)() = nullptr;
  // The envelope time table and Envelope 0 as the only Envelope.
  void (*initEnvelopeLibrary)() noexcept = nullptr;
  // Before a Setup is saved: a playing preview stopped and every stream stop request cleared.
  void (*quietPlayersForSave)() noexcept = nullptr;
};

// A null member leaves the engine alone (nothing installed: no engine is running).
void SetEngineAccessHooks(const EngineAccessHooks& hooks);

// Stops a running engine; true when it was running (and so must be started again).
bool StopEngineForLoad();
// Starts the engine again when `wasRunning`.
void StartEngineAfterLoad(bool wasRunning);
// Stops and starts the engine whatever its state (a Setup read and its default Setup).
void StopEngine();
void StartEngine();

// The engine's values; without an engine the values of `out` stay as they are.
void ReadEnginePreferenceValues(EnginePreferenceValues& out);
void SetEngineVoiceLimit(int32_t voices);
// False when the engine refuses the length (outside 16..512) or none is installed.
bool SetEngineCrossfadeFrames(int32_t frames);
void SetEngineRecordingCounter(int32_t counter);
void ReleaseActiveVoices();
void ClearSampleBufferFrames();
void SetAudioStoppedFlag(int32_t stopped);
// 1 without an engine: nothing dispatches MIDI then.
int32_t AudioStoppedFlag();
// True without an engine (there is no memory to size).
bool SizeAudioMemoryForSetup(int64_t outputMs, int64_t sampleMs, int64_t busMs,
                             uint32_t& problems);
void RestoreEngineAudioDevices();
void SaveSampleBufferWithSetup();
int MoveRecordingsOfSession();
// Without an engine only Envelope 0 is installed.
void InitEngineEnvelopeLibrary();
void QuietPlayersForSetupSave();

