// The installed engine control.
#include "data/EngineAccess.h"

namespace {
// Keeps the installed engine callbacks. StopEngineForLoad's result goes to StartEngineAfterLoad,
// so an engine that was idle, or has no audioRunning callback, is not started.
EngineAccessHooks gEngineAccess;  // main thread only
}  // namespace

void SetEngineAccessHooks(const EngineAccessHooks& hooks) { gEngineAccess = hooks; }

bool StopEngineForLoad() {
  if (!gEngineAccess.audioRunning || !gEngineAccess.audioRunning()) return false;
  if (gEngineAccess.stopAudio) gEngineAccess.stopAudio();
  return true;
}

void StartEngineAfterLoad(bool wasRunning) {
  if (wasRunning && gEngineAccess.startAudio) gEngineAccess.startAudio();
}
