// One Midi Snapshot: a stored MIDI state that Meta Control recalls and Snap Sets blend.
// At most kMaxMidiSnapshots of them live in gMidiSnapshots.
#pragma once

#include <cstdint>

// The matrix has the layout of the live MIDI state: row = status - 0x80, column = first data byte.
constexpr int kMidiStateRows = 128;
constexpr int kMidiStateColumns = 128;

struct MidiSnapshotRecord {
  uint8_t inSnapSet;  // 1 while a corner of some Snap Set uses the snapshot
  uint8_t reserved1[3];
  int32_t id;  // random number
  char name[16];
  uint8_t cells[kMidiStateRows][kMidiStateColumns];  // last value of each event; 0 = no event
};
