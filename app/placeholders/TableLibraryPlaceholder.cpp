// The Table Library's stand-ins: a scripted answer, a recorded row and the data part of New.
#include "app/placeholders/TableLibraryPlaceholder.h"

#include "app/placeholders/PlaceholderCalls.h"
#include "data/codecs/MacRoman.h"
#include "data/hooks/DataUiHooks.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/records/TableDefaults.h"
#include "data/setup/SetupChanged.h"
#include "platform/realtime/EngineLock.h"

// Scripts whether a Table counts as used, keeps the last row written, and does the data side of
// New, which turns to the menu and the edited Table only once the library holds the record.
bool gPlaceholderTableUsed = false;
std::string gPlaceholderTableRow;
int32_t gPlaceholderTableRowIndex = -1;

namespace {
constexpr int kLibraryFullAlert = 28;
}  // namespace

// Numbers of 0 or less count as used whatever the script says.
bool IsTableUsed(int32_t number) { return number <= 0 || gPlaceholderTableUsed; }

void SetTableLibraryRow(int32_t table, const std::string& row) {
  gPlaceholderTableRowIndex = table;
  gPlaceholderTableRow = row;
  RecordPlaceholderCall("SetTableLibraryRow " + std::to_string(table) + " " + row);
}

bool TableLibraryNew() {
  if (gTableCount >= kMaxTables) {
    ShowAlert(kLibraryFullAlert);
    return false;
  }
  TableRecord* table = AllocateTable();
  if (!table) return false;
  InitNewTable(*table, gTableCount + 1);
  {
    EngineLockHold hold;
    // The entry is filled before the count grows to cover it, both within one hold.
    gTables[gTableCount] = table;
    ++gTableCount;
  }
  ++gTableLibraryChanges;
  // The count already includes the new Table: with 3 before, it is number 4 at index 3.
  gEditedTable.store(gTableCount - 1, std::memory_order_release);
  AppendLibraryMenuItem(LibraryMenu::Tables, BoundedField(table->name));
  gSetupChanged = 1;
  return true;
}
