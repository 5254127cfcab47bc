// Placeholders of the shell's neighbours, until the keyboard's MIDI map is built.
#include "app/placeholders/ShellPlaceholders.h"

#include "app/placeholders/PlaceholderCalls.h"

void InitKeyboardMidiMap() { RecordPlaceholderCall("InitKeyboardMidiMap"); }
