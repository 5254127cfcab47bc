// The Table editor's clicks on its fields, buttons and cells.
#include "ui/editors/TableEditorClicks.h"

#include "app/fields/NameField.h"
#include "app/fields/NumberFields.h"
#include "app/windows/Panes.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/setup/PreferenceSettings.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/events/Events.h"
#include "platform/ui/events/MouseTracking.h"
#include "ui/editors/TableDrawingMouse.h"
#include "ui/editors/TableEditorDraw.h"
#include "ui/editors/TableEditorPanes.h"
#include "ui/editors/TableEditorState.h"
#include "ui/editors/TableUndo.h"

namespace {

void ShowTable(int32_t index) {
  // The release store pairs with the acquire load in EditTableNumber. Both indexes are set before
  // the editor is redrawn.
  gEditedTable.store(index, std::memory_order_release);
  gRequestedTable.store(index, std::memory_order_release);
  DrawTableEditor();
}

void SetMode(int16_t pressed, int32_t mode) {
  // Hilites the pressed button and resets the other two, so `pressed` must be one of these three
  // panes.
  for (int16_t button : {kNumbersModeButton, kFreehandModeButton, kLinesModeButton})
    SetPaneState(kTableWindow, button, button == pressed ? kPaneHilited : kPaneNormal);
  gTableEditorMode = mode;
  DrawTableData();
}

void Page(int32_t step) {
  const int32_t next = gTableFirstShown + step;
  // A page that would start outside the table is refused as a whole: stepping left from index 0
  // changes nothing.
  if (next < 0 || next >= kTableValueCount) return;
  gTableFirstShown = next;
  DrawTableData();
  // Holds until the button is released, so one press turns one page.
  WaitMouseUp();
}

}  // namespace

void EditTableNumber(int16_t pane) {
  Pane* p = PaneOf(kTableWindow, pane);
  if (!p || gTableCount < 1) return;
  const int32_t before = gEditedTable.load(std::memory_order_acquire);
  // The pane counts from 1 and the stored index from 0, hence the 1 added here and taken off after
  // the edit.
  p->value = before + 1;
  EditIntPane(kTableWindow, pane, 1, gTableCount, 1);
  const int32_t shown = p->value - 1;
  if (shown != before && shown >= 0 && shown < gTableCount) ShowTable(shown);
}

void RenameTable(int16_t pane) {
  TableRecord* table = ShownTable();
  if (!table) return;
  // The name field edits the record's own name, so the snapshot has to come first.
  SaveTableUndo();
  gNameFieldBuffer = table->name;
  gNameFieldLimit = 15;
  EditNamePane(kTableWindow, pane);
  UpdateTableLibraryCell();
}

void EditTableLength(int16_t pane) {
  TableRecord* table = ShownTable();
  Pane* p = PaneOf(kTableWindow, pane);
  if (!table || !p) return;
  SaveTableUndo();
  const int32_t before = TableLength(*table);
  p->value = before;
  EditIntPane(kTableWindow, pane, 1, kTableValueCount, 1);
  if (p->value == before) return;
  // No values are passed and the range is empty, so this call changes the length alone.
  WriteTableValuesAndLength(*table, nullptr, 0, 0, p->value);
  DrawTableData();
  const WindowSlot& controllers = gWindows[kControllerEditorWindow];
  // An open Controller editor window is marked for redrawing after the length has changed.
  if (controllers.open != 0 && controllers.window != kNoWindow) InvalWindow(controllers.window);
}

void ShowTableNumbers(int16_t pane) { SetMode(pane, kTableNumbersMode); }
void SetTableDrawMode(int16_t pane) { SetMode(pane, kTableFreehandMode); }
void SetTableLineMode(int16_t pane) { SetMode(pane, kTableLinesMode); }
// The sign gives the direction, and a page is as many values as there are cells.
void PageTableLeft(int16_t) { Page(-kTableCellCount); }
void PageTableRight(int16_t) { Page(kTableCellCount); }

void ClickTableCell(int16_t pane) {
  TableRecord* table = ShownTable();
  const int k = TableCellOfPane(pane);
  if (!table || k < 0) return;
  if (gTableEditorMode != kTableNumbersMode) {
    // Outside numbers mode a click on a cell counts as a click in the graph. DrawTableWithMouse
    // takes the position from gClickPoint, so the cell's number is not needed.
    DrawTableWithMouse(kTableGraphPane);
    return;
  }
  const int32_t index = gTableFirstShown + k;
  const int32_t length = TableLength(*table);
  // Cells past the Table's last value cannot be marked or edited.
  if (index > length - 1) return;
  // The test is for equality, so Shift together with another modifier goes on to edit the value.
  // Flipping a mark takes no undo snapshot.
  if (gClickModifiers == kShiftKey) {
    gTableMarks[index] = gTableMarks[index] != 0 ? 0 : 1;
    if (gTableMarks[index] != 0) {
      HiliteTablePane(kTableWindow, pane, kPaneHilited);
      return;
    }
    PaneOf(kTableWindow, pane)->state = kPaneNormal;
    const int32_t before = k == 0 ? index : index - 1;
    DrawTableCell(k, TableCompareColour(TableValue(*table, index), TableValue(*table, before)));
    return;
  }
  SaveTableUndo();
  float value = TableValue(*table, index);
  float values[kTableValueCount];
  EditFloatPane(kTableWindow, pane, 0.0f, 127.0f, 0.001f, &value);
  // The array is indexed by table position and just one value is written from it, so the other
  // entries may stay unset.
  values[index] = value;
  WriteTableValues(*table, values, index, 1);
  // The first value has no predecessor to be compared with and is drawn black.
  const RGBColor colour = index == 0 ? kTableBlack : TableCompareColour(value, TableValue(*table, index - 1));
  PaneOf(kTableWindow, pane)->state = kPaneNormal;
  DrawTableCell(k, colour);
  // The next cell's colour depends on the value just edited, so it is drawn again, unless this is
  // the page's last cell or the Table's last value.
  if (k < kTableCellCount - 1 && index + 1 < length)
    DrawTableCell(k + 1, TableCompareColour(TableValue(*table, index + 1), value));
}
