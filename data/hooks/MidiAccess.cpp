// The installed MIDI layer access.
#include "data/hooks/MidiAccess.h"

#include <cstring>

namespace {
// Passes three MIDI requests to installed function pointers. With a null pointer, clearing and
// restarting do nothing, while copying still fills the caller's 128 by 128 bytes with zeros.
MidiAccessHooks gMidiAccess;  // main thread only
}  // namespace

void SetMidiAccessHooks(const MidiAccessHooks& hooks) { gMidiAccess = hooks; }

void ClearLiveMidiState() {
  if (gMidiAccess.clearMidiState) gMidiAccess.clearMidiState();
}

void CopyLiveMidiState(uint8_t (*out)[128]) {
  if (gMidiAccess.copyMidiState) gMidiAccess.copyMidiState(out);
  else std::memset(out, 0, 128 * 128);
}

void RestartMidiMonitor() {
  if (gMidiAccess.restartMidiMonitor) gMidiAccess.restartMidiMonitor();
}
