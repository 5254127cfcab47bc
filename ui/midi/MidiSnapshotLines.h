// The Midi Snapshot editor's lines: one entry per non-zero cell of a snapshot's channel rows,
// its text, and the moves an edit makes between cells. Pure functions on a record; main thread.
#pragma once

#include <cstdint>
#include <string>

#include "data/records/MidiSnapshotRecord.h"

constexpr int32_t kMaxMidiSnapshotEvents = 1024;
// Rows 0..111 hold channel messages (note-off to pitch bend); the rows above them would be
// system statuses, which are never listed.
constexpr int kListedMidiSnapshotRows = 112;
constexpr int kMidiSnapshotControllerRow = 48;

struct MidiSnapshotListEntry {
  uint8_t channel;  // 1..16
  uint8_t kind;     // 0x80, 0x90, ... 0xE0
  uint8_t data1;    // the column
  uint8_t value;
  uint8_t row;
  uint8_t column;
};

// The entry of cell (row, column) with its value.
MidiSnapshotListEntry MidiSnapshotEntryAt(int row, int column, uint8_t value);
// "%2d  NON  %3d  %3d" and the other kinds' forms.
std::string MidiSnapshotLineText(const MidiSnapshotListEntry& entry);

// Lists the non-zero cells of rows 0..111 in row and column order into `entries` (room for
// kMaxMidiSnapshotEvents); returns how many, and sets `overflow` when more were there.
int32_t ListMidiSnapshotCells(const MidiSnapshotRecord& snapshot, MidiSnapshotListEntry* entries, bool& overflow);

// The first controller cell that is 0, channel 1 to 16 and controller 0 to 127 within each;
// false when every one is set.
bool FirstFreeMidiSnapshotController(const MidiSnapshotRecord& snapshot, int& row, int& column);

enum class MidiSnapshotMove { kUnchanged, kMoved, kOccupied };
// Moves the entry's value to (row, column): an occupied target changes nothing; otherwise the
// old cell becomes 0, the target takes the value and the entry follows it. The entry's own cell
// is no move at all.
MidiSnapshotMove MoveMidiSnapshotEvent(MidiSnapshotRecord& snapshot, MidiSnapshotListEntry& entry, int row, int column);
