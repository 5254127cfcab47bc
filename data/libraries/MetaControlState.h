// What Meta Control keeps between its recalls and blends: the current Snap Set and the last
// value it sent of every MIDI state cell. A new or read Setup starts the sent state over.
// Main thread only.
#pragma once

#include <cstdint>

#include "data/records/MidiStateSize.h"

// 0..127.
extern int32_t gCurrentSnapSet;
// Same layout as the live MIDI state: row = status - 0x80, column = first data byte; 0 = nothing
// sent. Holds only what Meta Control sent, each value 0..127.
extern uint8_t gMetaControlSentState[kMidiStateRows][kMidiStateColumns];

void ClearMetaControlSentState();
