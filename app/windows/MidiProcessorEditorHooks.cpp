// The Midi Processor editor's hooks.
#include "app/windows/MidiProcessorEditorHooks.h"

MidiProcessorEditorHooks gMidiProcessorEditorHooks;
