// Placeholders of the shell's neighbours, until drags, Apple events, the memory
// dialog and the Audio Setup window are built.
#include "app/placeholders/ShellPlaceholders.h"

#include <cstdio>

#include "app/placeholders/PlaceholderCalls.h"
#include "data/setup/CloseSession.h"
#include "engine/EngineControl.h"
#include "platform/ui/events/Events.h"

void InstallDragHandlers() { RecordPlaceholderCall("InstallDragHandlers"); }
void InstallAppleEventHandlers() { RecordPlaceholderCall("InstallAppleEventHandlers"); }
void CreateMemoryDialogProcs() { RecordPlaceholderCall("CreateMemoryDialogProcs"); }

void ShowAudioSetupWindow() {
  RecordPlaceholderCall("ShowAudioSetupWindow");
  std::fputs("Vorn X: the saved audio device is missing; starting on the devices found.\n", stderr);
  StartAudio();
}

void ProcessHighLevelEvent(uint32_t message) {
  if (message == kQuitMessage) {
    CloseSession();
  } else if (message == kPreferencesMessage) {
    RecordPlaceholderCall("ShowPreferencesDialog");
  }
}
