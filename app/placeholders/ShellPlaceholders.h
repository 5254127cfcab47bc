// Placeholders of the shell's neighbours that start-up and the loop call: the memory dialog,
// the Audio Setup window and the computer keyboard's MIDI map. Each records its call; the rest
// is said below.
#pragma once

#include <cstdint>

// Main thread, every function below.
void CreateMemoryDialogProcs();
void InitKeyboardMidiMap();
// The Audio Setup window's Cancel: the engine starts on the devices InitAudio chose, and
// stderr says so.
void ShowAudioSetupWindow();
