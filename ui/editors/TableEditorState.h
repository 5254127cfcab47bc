// The Table editor's own state (the page, the marks, the readout memory) and its access to the
// shown Table's values and length, which control writes from the audio thread.
#pragma once

#include <cstdint>

#include "data/records/TableRecord.h"

// Main thread, every global and function below.
extern int32_t gTableFirstShown;             // index in the first number cell: 0, 128, 256 or 384
extern uint8_t gTableMarks[kTableValueCount];  // 1 where the value is marked; not per Table

// What the readout shows now, so that it is redrawn only on change; pane -1 before any.
struct TableReadoutMemory {
  int32_t pane;
  int32_t x;
  float y;
};
extern TableReadoutMemory gTableReadout;

// gTables[gEditedTable], or null when the index is outside the library or names a built-in
// Table (which no editor changes).
TableRecord* ShownTable();

// The length held to 1..512 and one value, read with relaxed atomic loads (control stores them
// from the audio thread).
int32_t TableLength(const TableRecord& table);
float TableValue(const TableRecord& table, int32_t index);
// All 512 values into `out`.
void ReadTableValues(const TableRecord& table, float* out);

// Values from..from + count - 1 (within the 512) taken from `values` (indexed from 0 like the
// Table), in one short hold of gEngineLock.
void WriteTableValues(TableRecord& table, const float* values, int32_t from, int32_t count);
// The same with the length (held to 1..512) in the same hold.
void WriteTableValuesAndLength(TableRecord& table, const float* values, int32_t from, int32_t count,
                               int32_t length);
