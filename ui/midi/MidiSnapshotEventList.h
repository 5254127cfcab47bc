// The Midi Snapshot editor's event list: the lines of gCurrentMidiSnapshot, one per non-zero
// cell, with the editor's number and name shown over them, and the record they come from.
// Main thread, every function.
#pragma once

#include <cstdint>

#include "platform/ui/controls/Lists.h"
#include "ui/midi/MidiSnapshotLines.h"

constexpr int16_t kSnapshotNumberPane = 1;
constexpr int16_t kSnapshotNamePane = 2;
constexpr int16_t kSnapshotAddPane = 3;
constexpr int16_t kSnapshotListPane = 4;
constexpr int16_t kSnapshotChannelColumn = 5;
constexpr int16_t kSnapshotKindColumn = 6;
constexpr int16_t kSnapshotNumberColumn = 7;
constexpr int16_t kSnapshotValueColumn = 8;
// The list's cells: pane 4 less 1 at the top and left, 5 at the bottom and the scroll bar's 16
// at the right.
constexpr int16_t kSnapshotListLeft = 20;
constexpr int16_t kSnapshotListTop = 77;
constexpr int16_t kSnapshotListRight = 157;
constexpr int16_t kSnapshotListBottom = 286;

// The lines listed, in list order.
extern MidiSnapshotListEntry gMidiSnapshotEvents[kMaxMidiSnapshotEvents];
extern int32_t gMidiSnapshotEventCount;
extern ListRef gMidiSnapshotEventList;

// Makes the editor's port current with the list's text style; returns the previous port.
WindowRef MidiSnapshotEditorPort();
// The shown snapshot's record; null when its slot is empty.
MidiSnapshotRecord* CurrentMidiSnapshotRecord();
// Start-up: the empty list of several selectable lines, then the shown snapshot's lines.
void CreateMidiSnapshotEventList();
// The number, the name and every line made again from the shown snapshot (alert 91 past 1,024
// lines); nothing when its slot is empty or the list is not made yet.
void RebuildMidiSnapshotList();
// The number and name panes and the lines drawn as they stand.
void DrawMidiSnapshotEventList();
