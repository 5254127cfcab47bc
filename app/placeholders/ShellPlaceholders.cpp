// Placeholders of the shell's neighbours, until drags, Apple events and the
// keyboard's MIDI map are built.
#include "app/placeholders/ShellPlaceholders.h"

#include "app/placeholders/PlaceholderCalls.h"
#include "app/settings/PreferencesDialog.h"
#include "data/setup/CloseSession.h"
#include "platform/ui/events/Events.h"

void InstallDragHandlers() { RecordPlaceholderCall("InstallDragHandlers"); }
void InstallAppleEventHandlers() { RecordPlaceholderCall("InstallAppleEventHandlers"); }
void InitKeyboardMidiMap() { RecordPlaceholderCall("InitKeyboardMidiMap"); }

void ProcessHighLevelEvent(uint32_t message) {
  if (message == kQuitMessage) {
    CloseSession();
  } else if (message == kPreferencesMessage) {
    RunPreferencesDialog();
  }
}
