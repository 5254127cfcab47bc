// The installed engine control.
#include "data/hooks/EngineAccess.h"

#include "data/records/EnvelopeDefaults.h"

namespace {
// Forwards engine requests from the file and library code through one table of function pointers,
// testing each pointer before the call so that a missing hook is harmless. The wrappers share that
// table without a lock. Those that return a value give a fixed answer when their hook is null, and
// InitEngineEnvelopeLibrary does substitute work of its own. A load passes the result of
// StopEngineForLoad to StartEngineAfterLoad, so an engine that was idle before stays idle.
EngineAccessHooks gEngineAccess;  // main thread only
}  // namespace

// Copies the whole table, so a second call does not merge with the first: a member left null
// removes the hook installed earlier.
void SetEngineAccessHooks(const EngineAccessHooks& hooks) { gEngineAccess = hooks; }

bool StopEngineForLoad() {
  // Without an audioRunning hook the engine counts as stopped, and stopAudio is not called even if
  // it is installed.
  if (!gEngineAccess.audioRunning || !gEngineAccess.audioRunning()) return false;
  if (gEngineAccess.stopAudio) gEngineAccess.stopAudio();
  return true;
}

void StartEngineAfterLoad(bool wasRunning) {
  if (wasRunning && gEngineAccess.startAudio) gEngineAccess.startAudio();
}

void StopEngine() {
  if (gEngineAccess.stopAudio) gEngineAccess.stopAudio();
}

void StartEngine() {
  if (gEngineAccess.startAudio) gEngineAccess.startAudio();
}

void ReadEnginePreferenceValues(EnginePreferenceValues& out) {
  if (gEngineAccess.readPreferenceValues) gEngineAccess.readPreferenceValues(out);
}

void SetEngineVoiceLimit(int32_t voices) {
  if (gEngineAccess.setVoiceLimit) gEngineAccess.setVoiceLimit(voices);
}

bool SetEngineCrossfadeFrames(int32_t frames) {
  return gEngineAccess.setCrossfadeFrames && gEngineAccess.setCrossfadeFrames(frames);
}

void SetEngineRecordingCounter(int32_t counter) {
  if (gEngineAccess.setRecordingCounter) gEngineAccess.setRecordingCounter(counter);
}

void ReleaseActiveVoices() {
  if (gEngineAccess.releaseActiveVoices) gEngineAccess.releaseActiveVoices();
}

void ClearSampleBufferFrames() {
  if (gEngineAccess.clearSampleBuffer) gEngineAccess.clearSampleBuffer();
}

void SetAudioStoppedFlag(int32_t stopped) {
  if (gEngineAccess.setAudioStopped) gEngineAccess.setAudioStopped(stopped);
}

int32_t AudioStoppedFlag() {
  return gEngineAccess.audioStopped ? gEngineAccess.audioStopped() : 1;
}

bool SizeAudioMemoryForSetup(int64_t outputMs, int64_t sampleMs, int64_t busMs,
                             uint32_t& problems) {
  // With no hook, `problems` keeps whatever the caller passed in.
  if (!gEngineAccess.sizeAudioMemoryForSetup) return true;
  return gEngineAccess.sizeAudioMemoryForSetup(outputMs, sampleMs, busMs, problems);
}

void RestoreEngineAudioDevices() {
  if (gEngineAccess.restoreSavedAudioDevices) gEngineAccess.restoreSavedAudioDevices();
}

void SaveSampleBufferWithSetup() {
  if (gEngineAccess.saveBufferAndRelink) gEngineAccess.saveBufferAndRelink();
}

int MoveRecordingsOfSession() {
  return gEngineAccess.moveSessionRecordings ? gEngineAccess.moveSessionRecordings() : 0;
}


void InitEngineEnvelopeLibrary() {
  if (gEngineAccess.initEnvelopeLibrary) gEngineAccess.initEnvelopeLibrary();
  else InstallOnOffEnvelope();
}

void QuietPlayersForSetupSave() {
  if (gEngineAccess.quietPlayersForSave) gEngineAccess.quietPlayersForSave();
}
