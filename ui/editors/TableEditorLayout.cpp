// The Table editor's panes.
#include "ui/editors/TableEditorLayout.h"

#include "app/windows/WindowRegistry.h"
#include "data/setup/PreferenceSettings.h"
#include "platform/ui/drawing/Text.h"
#include "ui/editors/TableEditorPanes.h"
#include "ui/editors/TableEditorPicture.h"
#include "ui/editors/TableUndo.h"

namespace {

// Gives the Table editor's panes their areas, fonts and first states. The fixed areas stand in one
// array, which LayoutTableEditor turns into regions and TablePaneRect hands to the picture code,
// so the drawn buttons and the click areas share the same numbers. The cells' areas come from
// TableCellRect instead.
struct PaneArea {
  int16_t pane;
  Rect r;
};

const PaneArea kAreas[] = {
    {kTableNumberPane, MakeRect(33, 12, 62, 24)},       {kTableNamePane, MakeRect(69, 12, 175, 24)},
    {kTableLengthPane, MakeRect(182, 12, 211, 24)},     {kTableReadoutPane, MakeRect(140, 283, 250, 295)},
    {kTableLeftLabelPane, MakeRect(31, 283, 59, 295)},  {kTableRightLabelPane, MakeRect(560, 283, 588, 295)},
    {kNumbersModeButton, MakeRect(596, 82, 608, 95)},   {kFreehandModeButton, MakeRect(596, 44, 608, 57)},
    {kLinesModeButton, MakeRect(596, 63, 608, 76)},     {kClearMarksButton, MakeRect(596, 101, 608, 114)},
    {kRampUpButton, MakeRect(596, 146, 608, 158)},                 {kRampDownButton, MakeRect(596, 165, 608, 177)},
    {kTriangleButton, MakeRect(596, 184, 608, 196)},                 {kRandomButton, MakeRect(596, 216, 608, 228)},
    {kInterpolateButton, MakeRect(596, 235, 608, 247)}, {kTableHotArea, MakeRect(480, 24, 615, 39)},
    {kPageLeftPane, MakeRect(26, 285, 34, 299)},        {kPageRightPane, MakeRect(589, 285, 597, 299)},
    {kTableGraphPane, TableGraphRect()},
};

}  // namespace

Rect TablePaneRect(int16_t pane) {
  for (const PaneArea& a : kAreas)
    if (a.pane == pane) return a.r;
  return Rect{};
}

namespace {

// A region is made only when the pane has none, so a second layout reuses it and merely gives it a
// new shape.
void Place(int16_t pane, const Rect& r) {
  Pane* p = PaneOf(kTableWindow, pane);
  if (!p->area) p->area = NewRgn();
  RectRgn(p->area, r);
}

}  // namespace

bool LayoutTableEditor() {
  // Has to come first, since the lines below write into the panes it allocates.
  if (!AllocateWindowPanes(kTableWindow)) return false;
  // These defaults go to every pane, so the Helvetica fields and the smaller readout must be set
  // after this loop.
  for (int16_t i = 0; i < gWindows[kTableWindow].paneCount; ++i) {
    Pane* p = PaneOf(kTableWindow, i);
    p->font = kGenevaFont;
    p->textSize = 10;
    p->face = 0;
    p->stride = 4;
    p->value = 0;
  }
  for (const PaneArea& a : kAreas) Place(a.pane, a.r);
  for (int k = 0; k < kTableCellCount; ++k) {
    const int16_t pane = static_cast<int16_t>(kFirstCellPane + k);
    Place(pane, TableCellRect(k));
    // The editor starts in freehand mode, where clicks belong to the graph beneath the cells.
    // DrawTableData sets the states again for the current mode.
    PaneOf(kTableWindow, pane)->state = kPaneInactive;
  }
  for (int16_t pane : {kTableNumberPane, kTableNamePane, kTableLengthPane}) PaneOf(kTableWindow, pane)->font = kHelveticaFont;
  PaneOf(kTableWindow, kTableReadoutPane)->textSize = 9;
  gTableEditorMode = kTableFreehandMode;
  ResetTableUndo();
  RegisterTableEditorPicture(gWindows[kTableWindow].pictId);
  return true;
}
