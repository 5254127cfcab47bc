// The Table Library's kind: its records with their values blocks, rows, rules and entry points.
#include "ui/libraries/TableLibrary.h"

#include <atomic>
#include <cstring>
#include <string>

#include "app/InitWindows.h"
#include "app/drags/DragTrackers.h"
#include "app/windows/Panes.h"
#include "app/windows/TableEditorHooks.h"
#include "app/windows/WindowActions.h"
#include "data/codecs/MacRoman.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/records/BuiltinTables.h"
#include "data/records/TableDefaults.h"
#include "data/records/TableRecord.h"
#include "data/setup/SetupChanged.h"
#include "engine/voices/RetiredRecords.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/drawing/Ports.h"
#include "ui/editors/TableEditorState.h"
#include "ui/editors/ZonePaneDrawing.h"
#include "ui/editors/ZoneTableFields.h"
#include "ui/libraries/TableReferences.h"
#include "ui/setup/ControllerEditorDrawing.h"
#include "ui/setup/ControllerEditorPanes.h"
#include "ui/setup/ControllerTableFields.h"

int32_t gSelectedTable = 0;

namespace {

constexpr int16_t kPicture = 138;
constexpr int kFullAlert = 28;
constexpr int16_t kWaveTableDropPane = 10;
constexpr int16_t kRateCurveDropPane = 12;
constexpr size_t kValuesBytes = kTableValueCount * sizeof(float);

ListWindowState gTableList;

// The clipboard's image of a Table: its name, its length and its first length values.
struct TableImage {
  char name[16];
  int32_t length;
  float values[kTableValueCount];
};

TableRecord* TableAt(int32_t i) { return i >= 0 && i < kMaxTables ? gTables[i] : nullptr; }
void* RecordAt(int32_t i) { return TableAt(i); }
void PutRecord(int32_t i, void* r) {
  if (i >= 0 && i < kMaxTables) gTables[i] = static_cast<TableRecord*>(r);
}
char* NameOf(void* r) { return static_cast<TableRecord*>(r)->name; }
void* Allocate() { return AllocateTable(); }

int32_t BoundedLength(int32_t length) { return length < 1 ? 1 : length > kTableValueCount ? kTableValueCount : length; }

void TakeImage(const void* record, unsigned char* bytes) {
  const auto& table = *static_cast<const TableRecord*>(record);
  auto* image = reinterpret_cast<TableImage*>(bytes);
  std::memcpy(image->name, table.name, sizeof image->name);
  image->length = BoundedLength(table.length);
  std::memcpy(image->values, table.values, static_cast<size_t>(image->length) * sizeof(float));
}

// The copy keeps the image's first length values; the rest of its block stays 0.
void PutImage(void* record, const unsigned char* bytes) {
  auto& table = *static_cast<TableRecord*>(record);
  const auto* image = reinterpret_cast<const TableImage*>(bytes);
  std::memcpy(table.name, image->name, sizeof table.name);
  table.length = BoundedLength(image->length);
  std::memcpy(table.values, image->values, static_cast<size_t>(table.length) * sizeof(float));
}

void FillNew(void* record, int32_t index) { InitNewTable(*static_cast<TableRecord*>(record), index + 1); }

bool MayCut(int32_t index) { return ConfirmRemoveUsedTable(index + 1); }

// The cut Table and its values wait on the retire list until no voice reads them; the built-in
// Default Table, Table 1 when "Randoms" could not be made, is never freed.
void RetireTable(void* record) {
  auto* table = static_cast<TableRecord*>(record);
  if (table == &gDefaultTable) return;
  RetireRecord(table->values, kValuesBytes);
  RetireRecord(table, sizeof(TableRecord));
}

void ShowEdited(int32_t index) {
  gEditedTable.store(index, std::memory_order_release);
  gRequestedTable.store(index, std::memory_order_release);
}

bool TableEditorOpen() { return gWindows[kTableEditorWindow].open != 0; }

void DrawTableEditorIfOpen() {
  if (TableEditorOpen() && gTableEditorHooks.draw != nullptr) gTableEditorHooks.draw();
}

// New opens the Table editor on the new Table; Paste and Duplicate redraw it where it is open.
void ShowAdded(int32_t index, bool made) {
  ShowEdited(index);
  if (made) std::memset(gTableMarks, 0, sizeof gTableMarks);
  if (made && !TableEditorOpen()) ShowWindowInFront(kTableEditorWindow);
  else DrawTableEditorIfOpen();
}

// The Cut renumbered zones and Controllers: their libraries' change counters move on, so that
// what was taken from them before (undo images) is known to be stale.
void ShowCut(int32_t) {
  ShowEdited(gSelectedTable);
  ++gZoneLibraryChanges;
  ++gControllerLibraryChanges;
  for (WindowNumber n : {kTableEditorWindow, kControllerEditorWindow, kMidiProcessorEditorWindow, kZoneEditorWindow})
    if (gWindows[n].open != 0 && gWindows[n].window != kNoWindow) InvalWindow(gWindows[n].window);
}

bool IsRowUsed(int32_t index) { return IsTableUsed(index + 1); }

void Drop(int32_t row, bool) {
  if (gDropWindow != kZoneEditorWindow && gDropWindow != kControllerEditorWindow) return;
  const WindowNumber window = static_cast<WindowNumber>(gDropWindow);
  const WindowRef previous = GetPort();
  SetPort(gWindows[window].window);
  AssignTableToZone(window, static_cast<int16_t>(gDropPane), row);
  SetPort(previous);
}

// A double click shows the Table in the Table editor, in front; a drag that ended on a Table
// pane drops it there.
void Click(int32_t row, bool doubleClick) {
  if (!doubleClick) {
    if (gDropWindow >= 0) Drop(row, false);
    return;
  }
  ShowEdited(row);
  DrawTableEditorIfOpen();
  ShowWindowInFront(kTableEditorWindow);
}

// The shown zone's field of `pane` set to Table n; its old number, or no field.
bool DropOnZone(int16_t pane, int32_t n, int32_t& old) {
  ZoneRecord* zone = ShownZone();
  if (zone == nullptr) return false;
  const ZoneCurveField field = ZoneTableFieldOfDropPane(pane, zone->play.playMode);
  if (field.number == nullptr) return false;
  old = zone->*field.number;
  {
    const EngineLockHold hold;
    zone->*field.number = n;
    zone->play.*field.curve = gTables[n - 1]->values;
  }
  if (Pane* p = PaneOf(kZoneEditorWindow, pane)) p->value = n;
  DrawZoneTableName(pane, n, false);
  return true;
}

// The edited Controller's field of `pane`, where its pop-up acts, set to Table n.
bool DropOnController(int16_t pane, int32_t n, int32_t& old) {
  ControllerRecord* c = EditedControllerRecord();
  if (c == nullptr || (pane != kWaveTableDropPane && pane != kRateCurveDropPane) || !ControllerPaneApplies(*c, pane))
    return false;
  if (pane == kWaveTableDropPane) {
    old = c->steppedTableNumber;
    SetControllerWaveTable(*c, n);
    DrawControllerPeriod();
  } else {
    old = c->rateCurveTable;
    SetControllerRateCurve(*c, n);
  }
  DrawPaneText(kControllerEditorWindow, pane, std::string(BoundedField(gTables[n - 1]->name)).c_str());
  return true;
}

}  // namespace

const ListWindowKind kTableLibrary = {
    kTableLibraryWindow, kTableEditorWindow, LibraryKind::Tables, kPicture,
    kMaxTables, kFullAlert, true, LibraryMenu::Tables, sizeof(TableRecord),
    // The edited Table is always the selected row; ShowEdited hands it to the atomics the
    // Table editor and the control thread read.
    &gTableList, &gSelectedTable, &gSelectedTable, &gTableLibraryChanges,
    TableLibraryClickLoop, TrackTableDrag, &gTableCount, RecordAt, PutRecord, NameOf, nullptr,
    IsRowUsed, FillNew, nullptr, MayCut, RenumberTablesHeld, ShowAdded, ShowCut, Drop,
    RetireTable, nullptr, Click, Allocate, sizeof(TableImage), TakeImage, PutImage,
};

bool LayoutTableLibrary() { return LayoutListWindow(kTableLibrary); }

void CreateTableLibraryList() {
  CreateListWindowList(kTableLibrary);
  RebuildListWindowRows(kTableLibrary);
}

void DrawTableLibrary(RgnHandle) { DrawListWindow(kTableLibrary); }
bool TableLibraryClickLoop() { return ListWindowClickLoop(kTableLibrary); }
void TableLibraryClick() { ListWindowClick(kTableLibrary); }
bool TableLibraryNew() {
  const int32_t before = gTableCount;
  ListWindowNew(kTableLibrary);
  return gTableCount > before;
}
void TableLibraryCut() { ListWindowCut(kTableLibrary); }
void TableLibraryCopy() { ListWindowCopy(kTableLibrary); }
void TableLibraryPaste() { ListWindowPaste(kTableLibrary); }
void TableLibraryDuplicate() { ListWindowDuplicate(kTableLibrary); }

void AssignTableToZone(WindowNumber window, int16_t pane, int32_t row) {
  if (row < 0 || row >= gTableCount || row >= kMaxTables || gTables[row] == nullptr) return;
  const int32_t n = row + 1;
  int32_t old = 0;
  const bool dropped = window == kZoneEditorWindow         ? DropOnZone(pane, n, old)
                       : window == kControllerEditorWindow ? DropOnController(pane, n, old)
                                                           : false;
  if (!dropped) return;
  if (old >= 1 && !IsTableUsed(old)) SetTableLibraryRow(old - 1, false);
  SetTableLibraryRow(row, true);
  gSetupChanged = 1;
}

void SetTableLibraryRow(int32_t table, bool used) { SetListWindowRow(kTableLibrary, table, used); }
