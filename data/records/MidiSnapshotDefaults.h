// The Midi Snapshots the program makes itself: the built-in "empty" snapshot that stands in for
// a Snap Set corner without one, and the "Empty Snapshot" every new Setup starts with.
#pragma once

#include <cstdint>

#include "data/records/MidiSnapshotRecord.h"

// Named "empty", all cells 0, never in a Snap Set. Main thread only.
extern MidiSnapshotRecord gEmptyMidiSnapshot;
// The snapshot the Midi Snapshot editor shows (0-based). Main thread only.
extern int32_t gCurrentMidiSnapshot;

// The 128 Snap Sets named "Snap Set 1".. and their corners pointed at `snapshot`; the corners'
// snapshot numbers stay. Main thread only.
void NameSnapSetsAt(MidiSnapshotRecord* snapshot);

// Appends "Empty Snapshot" (in a Snap Set, a random id, the cells of the live MIDI state),
// makes it current, points every corner of every Snap Set at it (record and number) and adds it
// to the menu and the list. When
// memory runs out the user has been told and nothing changes. Main thread, engine stopped.
void CreateEmptySnapshot();

// The Midi Snapshot list: "\xa5 name" for a snapshot in a Snap Set, else "  name".
void RebuildMidiSnapshotRows();
