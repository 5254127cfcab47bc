// Table undo, redo, copy, paste and the scratch import.
#include "ui/editors/TableUndo.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "app/alerts/Alerts.h"
#include "app/menus/MenuBar.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/samples/SampleEditorState.h"
#include "data/samples/ScratchFile.h"
#include "data/setup/SetupChanged.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/services/SystemServices.h"
#include "ui/editors/TableEditorDraw.h"
#include "ui/editors/TableEditorState.h"

// Keeps one step of undo and redo for the shown Table, plus a clipboard and an import that both go
// through the same undo step. An edit calls SaveTableUndo first; UndoRedoTable then swaps between
// that snapshot and gTableRedo, with gTableUndo.state telling which of them comes next. A snapshot
// is tied to its Table by index and by the library's change count, since an index alone may come
// to name another Table.
TableSnapshot gTableUndo{-1, 0, 0, {}, 1, {}};
TableSnapshot gTableRedo;
TableSnapshot gTableEditorClipboard;

namespace {

constexpr int kScratchFileAlert = 101;

// Fills name, length and values only; state, tableIndex and libraryChanges are left to the caller.
void Take(TableSnapshot& snapshot, const TableRecord& table) {
  std::memcpy(snapshot.name, table.name, sizeof snapshot.name);
  snapshot.length = TableLength(table);
  ReadTableValues(table, snapshot.values);
}

// The shown Table takes the snapshot's length, values and (with `withName`) name in one hold.
void Restore(TableRecord& table, const TableSnapshot& snapshot, bool withName) {
  // The clamp keeps the length within the values array and at least 1, so a snapshot with length 0
  // would restore one value.
  const int32_t length = std::clamp(snapshot.length, 1, kTableValueCount);
  WriteTableValuesAndLength(table, snapshot.values, 0, length, length);
  if (withName) std::memcpy(table.name, snapshot.name, sizeof table.name);
}

}  // namespace

// gTableRedo needs no reset: it is read only in state 1, which is set right after SaveTableRedo
// has been called.
void ResetTableUndo() {
  gTableUndo.state = -1;
  gTableEditorClipboard.state = 0;
}

int32_t TableUndoState() { return gTableUndo.state; }

void SaveTableUndo() {
  const TableRecord* table = ShownTable();
  if (!table) return;
  gTableUndo.tableIndex = gEditedTable.load(std::memory_order_acquire);
  gTableUndo.libraryChanges = gTableLibraryChanges;
  Take(gTableUndo, *table);
  gTableUndo.state = 0;
  SetMenuItemText(kEditMenuId, 1, "Undo");
  gSetupChanged = 1;
}

void SaveTableRedo() {
  if (const TableRecord* table = ShownTable()) Take(gTableRedo, *table);
}

void UndoRedoTable() {
  TableRecord* table = ShownTable();
  // A snapshot of another Table is kept, not dropped, so undo works again once that Table is
  // shown.
  if (!table || gTableUndo.state == -1 || gTableUndo.tableIndex != gEditedTable.load(std::memory_order_acquire))
    return;
  if (gTableUndo.libraryChanges != gTableLibraryChanges) {
    gTableUndo.state = -1;  // the index names another Table now
    return;
  }
  if (gTableUndo.state == 0) {
    // The present contents must be saved before Restore overwrites them, or redo would have
    // nothing to return to.
    SaveTableRedo();
    gTableUndo.state = 1;
    SetMenuItemText(kEditMenuId, 1, "Redo");
    Restore(*table, gTableUndo, true);
  } else {
    gTableUndo.state = 0;
    SetMenuItemText(kEditMenuId, 1, "Undo");
    Restore(*table, gTableRedo, true);
  }
  DrawTableEditor();
  // Undo and redo can bring back a different name, which the library list shows too; a paste keeps
  // the name and skips this.
  UpdateTableLibraryCell();
  gSetupChanged = 1;
}

void CopyTable() {
  const TableRecord* table = ShownTable();
  if (!table) return;
  gTableEditorClipboard.length = TableLength(*table);
  ReadTableValues(*table, gTableEditorClipboard.values);
  gTableEditorClipboard.state = 1;
}

void PasteTable() {
  TableRecord* table = ShownTable();
  // The clipboard is tested before the Table, so an empty one beeps even when no Table is shown.
  if (gTableEditorClipboard.state != 1) {
    SysBeep(2);
    return;
  }
  if (!table) return;
  SaveTableUndo();
  Restore(*table, gTableEditorClipboard, false);
  DrawTableEditor();
  gSetupChanged = 1;
}

void ImportScratchIntoTable() {
  TableRecord* table = ShownTable();
  const int32_t frames = gSampleClipboardFrames;
  if (!table || frames <= 0) return;
  SaveTableUndo();
  const int32_t wanted = std::min(TableLength(*table), frames);
  int16_t left[kTableValueCount];
  std::string path;
  // A path that cannot be formed becomes -1 and shares the alert of a failed read.
  const int32_t read = ScratchFilePath(path) ? ReadScratchLeftSamples(path, wanted, left) : -1;
  if (read < 0) {
    NoteAlertByCode(kScratchFileAlert);
    return;
  }
  if (read == 0) return;
  float values[kTableValueCount];
  // Maps 16-bit samples onto 0 to just under 128: -32768 gives 0, 0 gives 64 and 32767 gives about
  // 127.998.
  for (int32_t i = 0; i < read; ++i) values[i] = static_cast<float>((left[i] + 32768) / 512.0);
  // The count read becomes the length, so an import can shorten the Table but not lengthen it: 100
  // values and 60 frames leave 60.
  WriteTableValuesAndLength(*table, values, 0, read, read);
  DrawTableEditor();
}
