// The Midi Processors' Table read.
#include "midi/processors/ProcessorTables.h"

#include <algorithm>
#include <cmath>

#include "data/records/BuiltinTables.h"

// Picks the values a processor reads, turns 7-bit values into indexes and Table values into data
// bytes. TableOf brings the length into 1..kTableValueCount, and the other two rely on that:
// length - 1 is then a valid last index.
ProcessorTable TableOf(int32_t number, const TableRecord* table) noexcept {
  if (number == 0 || !table || !table->values) table = &gDefaultTable;
  return {table->values, std::clamp(table->length, 1, kTableValueCount), table == &gDefaultTable};
}

int32_t ScaleToTable(const ProcessorTable& table, int32_t x) noexcept {
  x = std::clamp(x, 0, 127);
  // With length 512, x = 127 gives 508; with length 16 it gives 15.875, cut to 15.
  const int32_t index =
      table.defaultTable ? x
                         : static_cast<int32_t>(static_cast<float>(x) *
                                                static_cast<float>(table.length) * (1.0f / 128.0f));
  return std::min(index, table.length - 1);
}

uint8_t TableValue(const ProcessorTable& table, int32_t index) noexcept {
  const float value = table.values[std::clamp(index, 0, table.length - 1)];
  // std::clamp would let a NaN through, and converting one to an integer is undefined.
  if (std::isnan(value)) return 0;
  return static_cast<uint8_t>(std::clamp(value, 0.0f, 127.0f));
}
