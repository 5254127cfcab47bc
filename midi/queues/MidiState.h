// gMidiState: the last value of every note, controller, pressure, program and pitch bend,
// by status minus 0x80 and first data byte; 0 means no event.
#pragma once

#include <atomic>
#include <cstdint>

#include "data/records/MidiStateSize.h"

struct MidiStateTable {
  std::atomic<uint8_t> value[kMidiStateRows][kMidiStateColumns];
};

// Written cell by cell by every MIDI producer (MIDI thread, audio threads, main thread); read
// by the main thread. A cell holds the newest value any producer stored in it.
extern MidiStateTable gMidiState;

// Any producer thread: stores `value` in the row of `status` (0x80..0xFF) and column `column`
// (below 128); anything outside the table is ignored.
void RecordMidiState(uint8_t status, uint8_t column, uint8_t value) noexcept;
// Main thread: the cell of `status` and `column` (0 outside the table).
uint8_t MidiStateValue(uint8_t status, uint8_t column) noexcept;
// Main thread (start-up, libraries cleared before a Setup is read): every cell to 0.
void ClearMidiState() noexcept;
