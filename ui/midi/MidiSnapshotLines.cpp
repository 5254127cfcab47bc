// The Midi Snapshot editor's entries, texts and moves.
#include "ui/midi/MidiSnapshotLines.h"

#include <cstdio>

namespace {

// Translates between a snapshot's grid of cells and the lines of the list. A cell's row stands for
// both message kind and channel, sixteen rows to a kind, and its column for the data byte.
// ListMidiSnapshotCells builds the entries through MidiSnapshotEntryAt, and MoveMidiSnapshotEvent
// uses the same function, so an entry's channel and kind follow from its row in both.
constexpr int kRowsPerKind = 16;
constexpr int kProgramKind = 0xC0;
constexpr int kPressureKind = 0xD0;
constexpr int kPitchBendKind = 0xE0;
const char* const kKindNames[] = {"NOF", "NON", "PKP", "CTR", "PGC", "PRS", "PBD"};

}  // namespace

// Row 50, column 7 gives channel 50 % 16 + 1 = 3 and kind 0x80 + 16 * (50 / 16) = 0xB0, a
// controller.
MidiSnapshotListEntry MidiSnapshotEntryAt(int row, int column, uint8_t value) {
  return MidiSnapshotListEntry{static_cast<uint8_t>(row % kRowsPerKind + 1),
                               static_cast<uint8_t>(0x80 + kRowsPerKind * (row / kRowsPerKind)),
                               static_cast<uint8_t>(column), value, static_cast<uint8_t>(row),
                               static_cast<uint8_t>(column)};
}

// Kind 0xB0 gives index (0xB0 - 0x80) / 16 = 3, "CTR". Program and pressure lines leave the column
// blank, and pitch bend prints a fixed 64 in its place.
std::string MidiSnapshotLineText(const MidiSnapshotListEntry& e) {
  char text[32];
  const int kind = (e.kind - 0x80) / kRowsPerKind;
  const char* name = kind >= 0 && kind < 7 ? kKindNames[kind] : "???";
  if (e.kind == kProgramKind || e.kind == kPressureKind)
    std::snprintf(text, sizeof text, "%2d  %s       %3d", e.channel, name, e.value);
  else if (e.kind == kPitchBendKind)
    std::snprintf(text, sizeof text, "%2d  %s   64  %3d", e.channel, name, e.value);
  else
    std::snprintf(text, sizeof text, "%2d  %s  %3d  %3d", e.channel, name, e.data1, e.value);
  return text;
}

int32_t ListMidiSnapshotCells(const MidiSnapshotRecord& snapshot, MidiSnapshotListEntry* entries, bool& overflow) {
  int32_t count = 0;
  overflow = false;
  for (int row = 0; row < kListedMidiSnapshotRows; ++row)
    for (int column = 0; column < kMidiStateColumns; ++column) {
      const uint8_t value = snapshot.cells[row][column];
      if (value == 0) continue;
      // Tested only once another non-zero cell is found, so exactly 1,024 of them are no overflow;
      // the 1,025th is.
      if (count == kMaxMidiSnapshotEvents) {
        overflow = true;
        return count;
      }
      entries[count++] = MidiSnapshotEntryAt(row, column, value);
    }
  return count;
}

// When it returns false, `row` and `column` are left as the caller had them.
bool FirstFreeMidiSnapshotController(const MidiSnapshotRecord& snapshot, int& row, int& column) {
  for (int channel = 0; channel < kRowsPerKind; ++channel)
    for (int c = 0; c < kMidiStateColumns; ++c)
      if (snapshot.cells[kMidiSnapshotControllerRow + channel][c] == 0) {
        row = kMidiSnapshotControllerRow + channel;
        column = c;
        return true;
      }
  return false;
}

MidiSnapshotMove MoveMidiSnapshotEvent(MidiSnapshotRecord& snapshot, MidiSnapshotListEntry& entry, int row, int column) {
  if (row < 0 || row >= kListedMidiSnapshotRows || column < 0 || column >= kMidiStateColumns)
    return MidiSnapshotMove::kUnchanged;
  // This has to come before the occupied test, which would otherwise find the entry's own value in
  // the cell.
  if (row == entry.row && column == entry.column) return MidiSnapshotMove::kUnchanged;
  if (snapshot.cells[row][column] != 0) return MidiSnapshotMove::kOccupied;
  // The old cell is cleared while the entry still holds its old row and column; the entry is
  // replaced last.
  snapshot.cells[entry.row][entry.column] = 0;
  snapshot.cells[row][column] = entry.value;
  entry = MidiSnapshotEntryAt(row, column, entry.value);
  return MidiSnapshotMove::kMoved;
}
