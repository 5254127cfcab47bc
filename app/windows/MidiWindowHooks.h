// What the shell calls in the MIDI windows' code: start-up creates the Midi Setup window hidden,
// and the Settings menu runs the keyboard map dialog. Set by the windows' install step.
#pragma once

using MidiWindowProc = void (*)();

// Main thread. Null: nothing happens.
extern MidiWindowProc gCreateMidiSetupWindow;
extern MidiWindowProc gRunKeyboardMidiMapDialog;
