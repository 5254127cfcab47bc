// One Midi Snapshot: a stored MIDI state that Meta Control recalls and Snap Sets blend.
// At most kMaxMidiSnapshots of them live in gMidiSnapshots.
#pragma once

#include <cstdint>

#include "data/records/MidiStateSize.h"

struct MidiSnapshotRecord {
  uint8_t inSnapSet;  // 1 while a corner of some Snap Set uses the snapshot
  uint8_t reserved1[3];
  int32_t id;  // random number
  char name[16];
  uint8_t cells[kMidiStateRows][kMidiStateColumns];  // last value of each event; 0 = no event
};
