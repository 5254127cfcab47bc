// InstallMidiWindowCode: the hooks of the Midi Setup window and the keyboard map dialog.
#include "ui/midi/MidiWindowCode.h"

#include "app/windows/MidiWindowHooks.h"
#include "midi/setup/MidiSetup.h"
#include "ui/midi/KeyboardMapDialog.h"
#include "ui/midi/MidiSetupControls.h"

void InstallMidiWindowCode() {
  gCreateMidiSetupWindow = CreateMidiSetupWindow;
  gRunKeyboardMidiMapDialog = RunKeyboardMidiMapDialog;
  SetMidiSetupWindowShower(ShowMidiSetupControls);
}
