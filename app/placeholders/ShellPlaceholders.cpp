// Placeholders of the shell's neighbours, until the memory
// dialog, the Audio Setup window and the keyboard's MIDI map are built.
#include "app/placeholders/ShellPlaceholders.h"

#include <cstdio>

#include "app/placeholders/PlaceholderCalls.h"
#include "engine/EngineControl.h"

void CreateMemoryDialogProcs() { RecordPlaceholderCall("CreateMemoryDialogProcs"); }
void InitKeyboardMidiMap() { RecordPlaceholderCall("InitKeyboardMidiMap"); }

void ShowAudioSetupWindow() {
  RecordPlaceholderCall("ShowAudioSetupWindow");
  std::fputs("Vorn X: the saved audio device is missing; starting on the devices found.\n", stderr);
  StartAudio();
}
