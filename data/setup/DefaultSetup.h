// The built-in default Setup and the New Setup command. Main thread only.
#pragma once

// Fills the emptied libraries with the default Setup (one zone, the default Envelope, Pattern,
// Table, Controllers, Midi Processor and Midi Snapshot, Preset 1 "Init Preset"), names it
// "Untitled Setup", restarts the engine and lets MIDI be dispatched. When Preset 1 cannot be
// allocated, alert 10 ends the program and nothing more is built.
void BuildDefaultSetup();

// "New Setup": offers to save (a cancel or failed save stops), then replaces the Setup with
// the default one.
void NewSetup();
