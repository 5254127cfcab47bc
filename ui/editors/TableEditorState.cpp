// The Table editor's state and its locked writes and relaxed reads of the shown Table.
#include "ui/editors/TableEditorState.h"

#include <algorithm>
#include <atomic>

#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/records/BuiltinTables.h"
#include "platform/realtime/EngineLock.h"

// Holds the editor's page, marks and readout memory, and guards access to the shown Table.
// ShownTable finds the Table or gives null, the readers load single values atomically, and the
// writers store a range under the engine lock through StoreValues. The marks belong to positions,
// so they stay when another Table is shown.
int32_t gTableFirstShown = 0;
uint8_t gTableMarks[kTableValueCount] = {};
TableReadoutMemory gTableReadout{-1, -1, -1.0f};

namespace {

// Compares addresses, so a library Table with the same contents as a built-in one can still be
// edited.
bool IsBuiltin(const TableRecord* t) {
  return t == &gDefaultTable || t == &gSineShapeTable || t == &gSawShapeTable || t == &gSquareShapeTable ||
         t == &gRandomShapeTable;
}

void StoreValues(TableRecord& table, const float* values, int32_t from, int32_t count) {
  // Cuts the range to the block: from 500 with a count of 20 gives 500..512 and stores 12 values.
  // A negative count stores none.
  const int32_t begin = std::clamp(from, 0, kTableValueCount);
  const int32_t end = std::clamp(from + count, begin, kTableValueCount);
  for (int32_t i = begin; i < end; ++i)
    std::atomic_ref<float>(table.values[i]).store(values[i], std::memory_order_relaxed);
}

}  // namespace

TableRecord* ShownTable() {
  // The acquire load pairs with the release store made when a pop-up selects a Table.
  const int32_t index = gEditedTable.load(std::memory_order_acquire);
  if (index < 0 || index >= gTableCount) return nullptr;
  TableRecord* table = gTables[index];
  return table && table->values && !IsBuiltin(table) ? table : nullptr;
}

int32_t TableLength(const TableRecord& table) {
  // atomic_ref needs a non-const object, hence the cast; the length is only read here.
  const int32_t length = std::atomic_ref<int32_t>(const_cast<int32_t&>(table.length)).load(std::memory_order_relaxed);
  return std::clamp(length, 1, kTableValueCount);
}

float TableValue(const TableRecord& table, int32_t index) {
  if (index < 0 || index >= kTableValueCount) return 0.0f;
  return std::atomic_ref<float>(table.values[index]).load(std::memory_order_relaxed);
}

void ReadTableValues(const TableRecord& table, float* out) {
  for (int32_t i = 0; i < kTableValueCount; ++i) out[i] = TableValue(table, i);
}

void WriteTableValues(TableRecord& table, const float* values, int32_t from, int32_t count) {
  EngineLockHold hold;
  StoreValues(table, values, from, count);
}

void WriteTableValuesAndLength(TableRecord& table, const float* values, int32_t from, int32_t count,
                               int32_t length) {
  // One hold covers both stores, so other code that takes the lock never meets the new values with
  // the old length.
  EngineLockHold hold;
  StoreValues(table, values, from, count);
  std::atomic_ref<int32_t>(table.length).store(std::clamp(length, 1, kTableValueCount), std::memory_order_relaxed);
}
