// One Table: a curve of up to 512 values 0..127 that maps a control value, or a wave table.
#pragma once

#include <cstdint>

constexpr int kTableValueCount = 512;  // every values block holds this many floats

struct TableRecord {
  char name[16];
  int32_t length;  // values in use, 1..512
  float* values;   // a block of kTableValueCount floats, owned by the Table
};
