// The Midi Snapshot editor's hooks.
#include "app/windows/MidiSnapshotEditorHooks.h"

MidiSnapshotEditorHooks gMidiSnapshotEditorHooks;
