// Allocation and new values of library Tables.
#include "data/records/TableDefaults.h"

#include <cstdio>

#include "data/records/BuiltinTables.h"
#include "data/hooks/DataUiHooks.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/codecs/MacRoman.h"
#include "data/records/Memory.h"
#include "data/records/Random.h"

// Creates, fills and frees Tables, each a record plus a separately allocated block of values.
// AllocateTable yields both or nothing, and InitNewTable needs that block in place because it
// writes through table.values.
TableRecord* AllocateTable() {
  auto* table = static_cast<TableRecord*>(AllocClear(sizeof(TableRecord)));
  if (!table) return nullptr;
  table->values = static_cast<float*>(AllocClear(kTableValueCount * sizeof(float)));
  if (!table->values) {
    FreeMemory(table);
    return nullptr;
  }
  return table;
}

void FreeTable(TableRecord* table) {
  if (!table) return;
  FreeMemory(table->values);
  FreeMemory(table);
}

void InitNewTable(TableRecord& table, int number) {
  char name[32];
  std::snprintf(name, sizeof name, "Table %d", number);
  SetField(table.name, name);
  table.length = kTableValueCount;
  // The mask keeps the low seven bits, so a negative Random() also lands in 0..127: -1 becomes
  // 127.
  for (int i = 0; i < kTableValueCount; ++i) table.values[i] = static_cast<float>(Random() & 0x7F);
}

void CreateRandomsTable() {
  TableRecord* table = AllocateTable();
  if (table) {
    SetField(table->name, "Randoms");
    table->length = kTableValueCount;
    for (int i = 0; i < kTableValueCount; ++i)
      table->values[i] = static_cast<float>(Random() & 0x7F);
  } else {
    // This Table was not made by AllocateTable, so gTables[0] must not be handed to FreeTable in
    // this case.
    table = &gDefaultTable;
  }
  gTables[0] = table;
  gTableCount = 1;
  ++gTableLibraryChanges;
  gEditedTable = 0;
  AppendLibraryMenuItem(LibraryMenu::Tables, BoundedField(table->name));
}
