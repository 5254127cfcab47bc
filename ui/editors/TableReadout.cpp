// The readout and the periodic refresh of the Table editor.
#include "ui/editors/TableReadout.h"

#include <cstdio>

#include "app/fields/NumberFields.h"
#include "app/windows/Panes.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/setup/PreferenceSettings.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/drawing/Text.h"
#include "platform/ui/events/MouseTracking.h"
#include "platform/ui/windows/Windows.h"
#include "ui/editors/TableDrawingMouse.h"
#include "ui/editors/TableEditorDraw.h"
#include "ui/editors/TableEditorPanes.h"
#include "ui/editors/TableEditorState.h"

namespace {

// Follows the pointer over the Table editor and brings the window up to date with changes made
// elsewhere. RefreshTableEditor drives it: it hands the pointer to ShowTableReadout, then compares
// gRequestedTable with gEditedTable, and only when they agree looks at gTableValuesChanged.
// gTableReadout keeps the last pane, X and Y shown, so a still pointer causes no drawing. Remember
// must therefore run with each readout that ShowTableReadout draws.
void Remember(int32_t pane, int32_t x, float y) { gTableReadout = {pane, x, y}; }

}  // namespace

void DrawTableReadout(int32_t x, float y) {
  Pane* p = PaneOf(kTableWindow, kTableReadoutPane);
  if (!p || !p->area || gWindows[kTableWindow].window == kNoWindow) return;
  char text[48];
  std::snprintf(text, sizeof text, " X = %-3d   Y = %-3.2f ", x, static_cast<double>(y));
  const WindowRef previous = GetPort();
  DrawPaneText(kTableWindow, kTableReadoutPane, text);
  // FrameRect names no window and draws in the current port, so it has to follow DrawPaneText; the
  // caller's port is put back afterwards.
  FrameRect(GetRegionBounds(p->area));
  SetPort(previous);
}

void ShowTableReadout(Point global) {
  const TableRecord* table = ShownTable();
  const WindowRef window = gWindows[kTableWindow].window;
  if (!table || window == kNoWindow) return;
  const WindowRef previous = GetPort();
  const int16_t pane = FindPaneAt(global, kTableWindow);
  SetPort(previous);
  const int32_t length = TableLength(*table);
  if (gTableEditorMode == kTableNumbersMode) {
    const int k = TableCellOfPane(pane);
    // The cell's place on screen is added to the first shown index: with gTableFirstShown 40, cell
    // 3 is value 43. Cells past the Table's length hold no value and leave the old readout
    // standing.
    const int32_t index = gTableFirstShown + k;
    if (k < 0 || index >= length) return;
    const float y = TableValue(*table, index);
    if (gTableReadout.pane == pane && gTableReadout.y == y) return;
    Remember(pane, index, y);
    DrawTableReadout(index, y);
    return;
  }
  if (pane != kTableGraphPane) return;
  const Rect content = WindowContentRect(window);
  const TableGraph g{TableGraphRect(), length};
  // TableGraph works in window coordinates, so the content corner is taken off the global point
  // before the conversion.
  const int h = global.h - content.left;
  const int v = global.v - content.top;
  // The cast cuts the fraction, so a position of 12.8 along the graph reads as X = 12.
  const int32_t x = static_cast<int32_t>(g.X(h));
  const float y = static_cast<float>(g.Y(v));
  if (gTableReadout.pane == pane && gTableReadout.x == x && gTableReadout.y == y) return;
  Remember(pane, x, y);
  DrawTableReadout(x, y);
}

void TableEditorHover(int16_t) {}

void RefreshTableEditor() {
  const WindowRef window = gWindows[kTableWindow].window;
  if (window == kNoWindow) return;
  const Point global = GetGlobalMouse();
  WindowRef over = kNoWindow;
  if (FindWindow(global, &over) == kInContent && over == window) {
    ShowTableReadout(global);
    const WindowRef previous = GetPort();
    TableEditorHover(FindPaneAt(global, kTableWindow));
    SetPort(previous);
  }
  const int32_t requested = gRequestedTable.load(std::memory_order_acquire);
  const int32_t edited = gEditedTable.load(std::memory_order_acquire);
  if (requested != edited) {
    if (requested < 0 || requested >= gTableCount) {
      // A stale request (the library changed since); one control sets meanwhile stays.
      int32_t stale = requested;
      // The exchange succeeds only while the request is still the stale number; a newer request
      // written in between is kept and handled at the next refresh.
      gRequestedTable.compare_exchange_strong(stale, edited, std::memory_order_acq_rel);
      return;
    }
    // The index is stored before drawing because DrawTableEditor takes no argument and has to find
    // the new Table as the shown one.
    gEditedTable.store(requested, std::memory_order_release);
    DrawTableEditor();
    gTableValuesChanged.store(0, std::memory_order_release);
    return;
  }
  // The flag is taken and cleared before drawing, so a write that arrives during the drawing sets
  // it again and is shown at the next refresh.
  if (gTableValuesChanged.exchange(0, std::memory_order_acq_rel) == 0) return;
  if (const TableRecord* table = ShownTable()) {
    PaneOf(kTableWindow, kTableLengthPane)->value = TableLength(*table);
    DrawIntPane(kTableWindow, kTableLengthPane);
  }
  DrawTableData();
}
