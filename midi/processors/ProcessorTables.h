// How a Midi Processor reads its Table: a 7-bit value scaled to the Table's length, and the
// Table's value at an index as a data byte.
#pragma once

#include <cstdint>

struct TableRecord;

// The values a processor reads, with the length it steps through (1..512).
struct ProcessorTable {
  const float* values;
  int32_t length;
  bool defaultTable;  // Table number 0: a 7-bit value is its own index
};

// Audio thread: Table number 0, and a missing Table or values block, read the Default Table.
ProcessorTable TableOf(int32_t number, const TableRecord* table) noexcept;
// Audio thread: x (0..127) as an index below the Table's length, scaled in single precision.
int32_t ScaleToTable(const ProcessorTable& table, int32_t x) noexcept;
// Audio thread: T[index] truncated toward zero and kept in 0..127 (NaN is 0); the index is
// brought below the length first.
uint8_t TableValue(const ProcessorTable& table, int32_t index) noexcept;
