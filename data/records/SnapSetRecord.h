// One Snap Set: a name and the four Midi Snapshots at the corners A, B, C, D of Meta Control's
// pad. Exactly kMaxSnapSets of them, stored in the Setup file.
#pragma once

#include <cstdint>

struct MidiSnapshotRecord;

constexpr int kSnapSetCorners = 4;

struct SnapSetCorner {
  int32_t snapshotIndex;         // 0-based index into gMidiSnapshots
  MidiSnapshotRecord* snapshot;  // run time; null counts as the built-in empty snapshot
};

struct SnapSetRecord {
  uint8_t reserved0[4];
  char name[16];
  SnapSetCorner corners[kSnapSetCorners];  // A top left, B top right, C bottom right, D bottom left
};
