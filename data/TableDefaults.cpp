// Allocation and new values of library Tables.
#include "data/TableDefaults.h"

#include <cstdio>

#include "data/BuiltinTables.h"
#include "data/DataUiHooks.h"
#include "data/EditorSelection.h"
#include "data/Libraries.h"
#include "data/MacRoman.h"
#include "data/Memory.h"
#include "data/Random.h"

// Creates, fills and frees Tables, each a zeroed record owning a separately allocated block of
// values. AllocateTable returns both or null, and FreeTable releases both.
TableRecord* AllocateTable() {
  auto* table = static_cast<TableRecord*>(AllocClear(sizeof(TableRecord)));
  if (!table) return nullptr;
  table->values = static_cast<float*>(AllocClear(kTableValueCount * sizeof(float)));
  if (!table->values) {
    // Without its values the record is useless, and nobody else holds it yet.
    FreeMemory(table);
    return nullptr;
  }
  return table;
}

void FreeTable(TableRecord* table) {
  if (!table) return;
  // The values go first, since their pointer is inside the record.
  FreeMemory(table->values);
  FreeMemory(table);
}

void InitNewTable(TableRecord& table, int number) {
  char name[32];
  std::snprintf(name, sizeof name, "Table %d", number);
  SetField(table.name, name);
  table.length = kTableValueCount;
  // The mask keeps the low seven bits, giving 0 to 127: 200 becomes 72.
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
    // The built-in Table stands in, so slot 0 is filled even without memory.
    table = &gDefaultTable;
  }
  gTables[0] = table;
  gTableCount = 1;
  gEditedTable = 0;
  AppendLibraryMenuItem(LibraryMenu::Tables, BoundedField(table->name));
}
