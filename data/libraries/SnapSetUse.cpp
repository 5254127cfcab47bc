// The Snap Sets' corners against the Midi Snapshot library.
#include "data/libraries/SnapSetUse.h"

#include "data/libraries/Libraries.h"
#include "data/records/SnapSetRecord.h"

// Searches and renumbers the corners of all Snap Sets. The search compares record pointers, while
// the renumbering changes only the stored numbers.
bool IsMidiSnapshotInSnapSet(int32_t index) {
  if (index < 0 || index >= gMidiSnapshotCount || index >= kMaxMidiSnapshots) return false;
  const MidiSnapshotRecord* record = gMidiSnapshots[index];
  if (record == nullptr) return false;
  for (const SnapSetRecord& set : gSnapSets)
    for (const SnapSetCorner& corner : set.corners)
      if (corner.snapshot == record) return true;
  return false;
}

void LowerSnapSetCornersAbove(int32_t cut) {
  // With cut 3, a corner number 5 becomes 4, while 3 and below stay as they are.
  for (SnapSetRecord& set : gSnapSets)
    for (SnapSetCorner& corner : set.corners)
      if (corner.snapshotIndex > cut) --corner.snapshotIndex;
}
