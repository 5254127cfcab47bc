// The Midi Snapshot Library (window 21): the list window of gMidiSnapshots, whose New captures
// the live MIDI state and whose Cut keeps away from snapshots a Snap Set corner uses, and the
// entry points the registry, the Edit menu and the data side's rows call. Main thread.
#pragma once

#include <cstdint>

#include "platform/ui/drawing/Regions.h"
#include "ui/libraries/ListWindow.h"

extern const ListWindowKind kMidiSnapshotLibrary;
extern int32_t gSelectedMidiSnapshot;
// Moved by every Cut: an undo image taken before it may name another snapshot now.
extern uint32_t gMidiSnapshotLibraryChanges;

bool LayoutMidiSnapshotLibrary();
void CreateMidiSnapshotLibraryList();
void DrawMidiSnapshotLibrary(RgnHandle visible);
// The list's click loop: no row is ever dragged out (a snapshot has nowhere to go).
bool MidiSnapshotLibraryClickLoop();
// Pane 2: a double click shows the row in the Midi Snapshot editor.
void MidiSnapshotLibraryClick();
// Pane 1, and Meta Control's new snapshot of a corner: the live MIDI state as a new snapshot,
// shown in the editor. Its index, or -1 when none was made (full library or no memory).
int32_t MidiSnapshotLibraryNew();
void MidiSnapshotLibraryCut();
void MidiSnapshotLibraryCopy();
void MidiSnapshotLibraryPaste();
void MidiSnapshotLibraryDuplicate();
