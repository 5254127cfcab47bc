// The built-in and the default Midi Snapshots.
#include "data/records/MidiSnapshotDefaults.h"

#include <cstdio>
#include <string>
#include <vector>

#include "data/hooks/DataUiHooks.h"
#include "data/libraries/Libraries.h"
#include "data/codecs/MacRoman.h"
#include "data/records/Memory.h"
#include "data/hooks/MidiAccess.h"
#include "data/records/Random.h"

MidiSnapshotRecord gEmptyMidiSnapshot = {0, {}, 0, "empty", {}};
int32_t gCurrentMidiSnapshot;

void NameSnapSetsAt(MidiSnapshotRecord* snapshot) {
  for (int i = 0; i < kMaxSnapSets; ++i) {
    char name[24];
    std::snprintf(name, sizeof name, "Snap Set %d", i + 1);
    SetField(gSnapSets[i].name, name);
    for (SnapSetCorner& corner : gSnapSets[i].corners) corner.snapshot = snapshot;
  }
}

void CreateEmptySnapshot() {
  if (gMidiSnapshotCount >= kMaxMidiSnapshots) return;
  auto* snapshot = static_cast<MidiSnapshotRecord*>(AllocClear(sizeof(MidiSnapshotRecord)));
  if (!snapshot) return;
  snapshot->inSnapSet = 1;
  snapshot->id = static_cast<int16_t>(Random());
  CopyLiveMidiState(snapshot->cells);
  SetField(snapshot->name, "Empty Snapshot");
  const int32_t k = gMidiSnapshotCount;
  gMidiSnapshots[k] = snapshot;
  gMidiSnapshotCount = k + 1;
  gCurrentMidiSnapshot = k;
  // Every corner names the new snapshot by its number as well as its record, so that a Setup
  // saved now reads back with the corners on it; the rows then show it in use.
  NameSnapSetsAt(snapshot);
  for (SnapSetRecord& set : gSnapSets)
    for (SnapSetCorner& corner : set.corners) corner.snapshotIndex = k;
  AppendLibraryMenuItem(LibraryMenu::MidiSnapshots, BoundedField(snapshot->name));
  RebuildMidiSnapshotRows();
}

void RebuildMidiSnapshotRows() {
  std::vector<std::string> rows;
  for (int32_t i = 0; i < gMidiSnapshotCount; ++i)
    rows.push_back((gMidiSnapshots[i]->inSnapSet ? "\xa5 " : "  ") +
                   std::string(BoundedField(gMidiSnapshots[i]->name)));
  SetLibraryListRows(LibraryKind::MidiSnapshots, rows);
}
