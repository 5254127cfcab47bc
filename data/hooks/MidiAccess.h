// How the file and library code reaches the MIDI layer's state without depending on it: the
// live MIDI state a new snapshot captures and a new Setup clears, and the MIDI monitor ring.
// The MIDI layer installs them. Main thread only.
#pragma once

#include <cstdint>

struct MidiAccessHooks {
  void (*clearMidiState)() noexcept = nullptr;
  // Copies the live state row by row: 128 rows of 128 cells.
  void (*copyMidiState)(uint8_t (*out)[128]) noexcept = nullptr;
  // The monitor ring starts over: write offset 0, read offset -4.
  void (*restartMidiMonitor)() noexcept = nullptr;
};

// A null member leaves that state alone (no MIDI layer: zeros are copied).
void SetMidiAccessHooks(const MidiAccessHooks& hooks);

void ClearLiveMidiState();
void CopyLiveMidiState(uint8_t (*out)[128]);
void RestartMidiMonitor();
