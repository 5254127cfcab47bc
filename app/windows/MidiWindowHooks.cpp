// The MIDI windows' hooks, empty until the windows' code installs itself.
#include "app/windows/MidiWindowHooks.h"

MidiWindowProc gCreateMidiSetupWindow = nullptr;
MidiWindowProc gRunKeyboardMidiMapDialog = nullptr;
