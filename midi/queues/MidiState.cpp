// The MIDI state table.
#include "midi/queues/MidiState.h"

// Stores and reads single cells of the MIDI state table with relaxed atomics, so a reader can rely
// on no order between cells. The range test comes before 0x80 is subtracted: status 0x91 is row
// 0x11.
MidiStateTable gMidiState;

void RecordMidiState(uint8_t status, uint8_t column, uint8_t value) noexcept {
  if (status < 0x80 || column >= kMidiStateColumns) return;
  gMidiState.value[status - 0x80][column].store(value, std::memory_order_relaxed);
}

uint8_t MidiStateValue(uint8_t status, uint8_t column) noexcept {
  if (status < 0x80 || column >= kMidiStateColumns) return 0;
  return gMidiState.value[status - 0x80][column].load(std::memory_order_relaxed);
}

void ClearMidiState() noexcept {
  for (auto& row : gMidiState.value) {
    for (auto& cell : row) cell.store(0, std::memory_order_relaxed);
  }
}
