// The MIDI windows' install step: the Midi Setup window and the keyboard map dialog put
// themselves where the shell and the MIDI layer call them.
#pragma once

// Main thread, before InitWindows.
void InstallMidiWindowCode();
