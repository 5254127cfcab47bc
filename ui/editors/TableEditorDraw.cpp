// The Table editor's drawing.
#include "ui/editors/TableEditorDraw.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/fields/NumberFields.h"
#include "app/menus/PopupMenus.h"
#include "app/windows/Panes.h"
#include "data/codecs/MacRoman.h"
#include "data/libraries/EditorSelection.h"
#include "data/setup/PreferenceSettings.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Ports.h"
#include "ui/editors/TableEditorPanes.h"
#include "ui/editors/TableEditorState.h"
#include "ui/libraries/TableLibrary.h"
#include "ui/libraries/TableReferences.h"

namespace {

// Draws the shown Table into the Table editor and carries its name and use to the Table Library
// row and the Table menus. DrawTableEditorWindow calls DrawTableEditor for the number, name and
// length, which ends in DrawTableData, and that fills the graph area and draws either the curve or
// a page of cells. Values and length come through TableValue and TableLength, while
// gTableFirstShown chooses the page and gTableMarks the marks. DrawTableEditor and DrawTableData
// draw nothing when the window does not exist or ShownTable gives null.
bool WindowExists() { return gWindows[kTableWindow].window != kNoWindow && PaneOf(kTableWindow, 1) != nullptr; }

Rect PaneRect(int16_t pane) { return GetRegionBounds(PaneOf(kTableWindow, pane)->area); }

// A label pane: the text centred and the pane framed.
void DrawLabel(int16_t pane, int32_t number) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", number);
  DrawPaneText(kTableWindow, pane, text);
  FrameRect(PaneRect(pane));
}

void FillGraph() {
  RGBForeColor(kTableBackground);
  PaintRect(TableGraphRect());
  RGBForeColor(kTableBlack);
}

// Value 0 lies at bottom - 3, which leaves the two lowest rows for the marks. With the graph at
// 43..282, u is 236 / 127, so a value of 64 gives 279 - 118 = 161. The clamp keeps a value outside
// 0..127 from being drawn beyond the graph.
int16_t Height(const Rect& g, double u, float value) {
  return static_cast<int16_t>(g.bottom - 3 - static_cast<int>(u * std::clamp(value, 0.0f, 127.0f)));
}

void DrawGraph(const TableRecord& table, int32_t length, const RGBColor& pen) {
  const Rect g = TableGraphRect();
  const double u = (g.bottom - g.top - 3) / 127.0;
  const int w = g.right - g.left;
  RGBForeColor(pen);
  PenMode(kPatCopy);
  MoveTo(static_cast<int16_t>(g.left), Height(g, u, TableValue(table, 0)));
  double p = 0.0;
  for (int x = 1; x < w; ++x) {
    // The length is at most 512 and the graph 557 wide, so p grows by less than 1 a column. Each
    // index therefore gets at least one column and no mark is passed over.
    p += static_cast<double>(length) / w;
    // Holds the index inside the Table should the rounding errors summed in p carry it to the
    // length.
    const int32_t i = std::min(static_cast<int32_t>(p), length - 1);
    LineTo(static_cast<int16_t>(g.left + x), Height(g, u, TableValue(table, i)));
    if (gTableMarks[i] == 0) continue;
    RGBForeColor(kTableMarkColour);
    PaintRect(MakeRect(g.left + x, g.bottom - 2, g.left + x + 1, g.bottom));
    RGBForeColor(pen);
    MoveTo(static_cast<int16_t>(g.left + x), Height(g, u, TableValue(table, i)));
  }
  DrawLabel(kTableLeftLabelPane, 0);
  DrawLabel(kTableRightLabelPane, length);
}

void DrawGrid(const TableRecord& table, int32_t shown) {
  DrawLabel(kTableLeftLabelPane, gTableFirstShown);
  DrawLabel(kTableRightLabelPane, gTableFirstShown + kTableCellCount - 1);
  for (int k = 0; k < shown; ++k) {
    const int32_t index = gTableFirstShown + k;
    // The first cell of a page is compared with itself and so takes the equal colour, on later
    // pages too.
    const float before = TableValue(table, k == 0 ? index : index - 1);
    DrawTableCell(k, TableCompareColour(TableValue(table, index), before));
  }
}

}  // namespace

RGBColor TableCompareColour(float value, float before) {
  return value > before ? kTableGreater : value < before ? kTableSmaller : kTableEqual;
}

void HiliteTablePane(WindowNumber window, int16_t pane, int16_t state) {
  Pane* p = PaneOf(window, pane);
  if (!p) return;
  // The state is stored even when the pane has no area or the window does not exist; only the
  // drawing is left out.
  p->state = state;
  if (!p->area || gWindows[window].window == kNoWindow) return;
  const WindowRef previous = GetPort();
  SetPort(gWindows[window].window);
  // Inversion works on the pixels already there, so the pane's contents must be drawn before this
  // call.
  if (state != kPaneNormal) InvertRgn(p->area);
  else InvalRgn(p->area);
  SetPort(previous);
}

void DrawTableCell(int k, const RGBColor& colour) {
  const TableRecord* table = ShownTable();
  if (!table || k < 0 || k >= kTableCellCount) return;
  const int32_t index = gTableFirstShown + k;
  const int16_t pane = static_cast<int16_t>(kFirstCellPane + k);
  RGBBackColor(kTableBackground);
  RGBForeColor(colour);
  DrawFloatPane(kTableWindow, pane, TableValue(*table, index));
  RGBForeColor(kTableBlack);
  RGBBackColor(kTableWhite);
  // Comes after the number is drawn, because it inverts the finished cell. The frame follows it
  // and so stays black on a marked cell.
  if (gTableMarks[index] != 0) HiliteTablePane(kTableWindow, pane, kPaneHilited);
  FrameRect(TableCellRect(k));
}

void DrawTableData() {
  const TableRecord* table = ShownTable();
  if (!WindowExists() || !table) return;
  const WindowRef previous = GetPort();
  SetPort(gWindows[kTableWindow].window);
  RGBColor pen;
  GetForeColor(&pen);
  // The cells take clicks in numbers mode; otherwise clicks and the readout reach the graph.
  const int16_t cellState = gTableEditorMode == kTableNumbersMode ? kPaneNormal : kPaneInactive;
  for (int k = 0; k < kTableCellCount; ++k) PaneOf(kTableWindow, static_cast<int16_t>(kFirstCellPane + k))->state = cellState;
  const int32_t length = TableLength(*table);
  // A Table of up to 128 values fits on one page, so the page goes back to 0. A length of 200 with
  // the page at 128 shows min(72, 128) = 72 cells.
  int32_t shown = length;
  if (length <= kTableCellCount) gTableFirstShown = 0;
  else shown = std::min(length - gTableFirstShown, kTableCellCount);
  // Covers the old curve or numbers. The cells lie inside the graph's rectangle, so those past
  // `shown` are left blank.
  FillGraph();
  if (gTableEditorMode == kTableNumbersMode) DrawGrid(*table, shown);
  else DrawGraph(*table, length, pen);
  // The foreground colour belongs to a port, so the editor's port is made current again before its
  // colour is put back, whatever port the drawing calls left.
  SetPort(gWindows[kTableWindow].window);
  RGBForeColor(pen);
  SetPort(previous);
}

void DrawTableEditor() {
  const TableRecord* table = ShownTable();
  if (!WindowExists() || !table) return;
  // gEditedTable counts from 0 and the pane shows numbers from 1.
  PaneOf(kTableWindow, kTableNumberPane)->value = gEditedTable.load(std::memory_order_acquire) + 1;
  DrawIntPane(kTableWindow, kTableNumberPane);
  DrawPaneText(kTableWindow, kTableNamePane, std::string(BoundedField(table->name)).c_str());
  PaneOf(kTableWindow, kTableLengthPane)->value = TableLength(*table);
  DrawIntPane(kTableWindow, kTableLengthPane);
  DrawTableData();
}

void DrawTableEditorWindow(RgnHandle) {
  DrawTableEditor();
  const int16_t button = gTableEditorMode == kTableNumbersMode ? kNumbersModeButton
                         : gTableEditorMode == kTableLinesMode ? kLinesModeButton
                                                               : kFreehandModeButton;
  SetPaneState(kTableWindow, button, kPaneHilited);
}

void UpdateTableLibraryCell() {
  const TableRecord* table = ShownTable();
  if (!table) return;
  const int32_t index = gEditedTable.load(std::memory_order_acquire);
  const std::string name(BoundedField(table->name));
  SetTableLibraryRow(index, IsTableUsed(index + 1));
  // The offsets 5, 6 and 7 are the items of Table 1 in the three menus and must agree with
  // firstTable in TablePopups.cpp. Index 2, which is Table 3, is item 7, 8 and 9.
  SetMenuItemText(kChooseTableMenuId, static_cast<int16_t>(index + 5), name);
  SetMenuItemText(kTableMenuIgnoreId, static_cast<int16_t>(index + 6), name);
  SetMenuItemText(kTableMenuDynamicId, static_cast<int16_t>(index + 7), name);
  for (WindowNumber n : {kTableLibraryWindow, kZoneEditorWindow, kControllerEditorWindow, kMidiProcessorEditorWindow})
    if (gWindows[n].open != 0 && gWindows[n].window != kNoWindow) InvalWindow(gWindows[n].window);
}
