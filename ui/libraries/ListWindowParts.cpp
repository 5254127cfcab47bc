// The list windows' panes, picture, list, title, drag out and below-the-rows test.
#include "ui/libraries/ListWindowParts.h"

#include "app/drags/DragTrackers.h"
#include "app/drags/DragCursors.h"
#include "app/windows/Panes.h"
#include "platform/ui/drawing/Cursors.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/drawing/Text.h"
#include "platform/ui/events/MouseTracking.h"
#include "ui/libraries/ListWindow.h"
#include "ui/setup/DrawnPicture.h"

namespace {

// Lays out, creates, draws and tracks a one-column list window, working on the window number,
// panes and ListWindowState its caller passes in. Layout stores text styles and areas in the
// panes; creating and drawing the list read the style back through UseListPort, so layout has to
// come first for it to apply. The state carries the list and the arm flag from creation to each
// click loop step. Routines that switch ports put the caller's port back, except UseListPort,
// whose caller must do so.
constexpr int16_t kPaneCount = 16;
constexpr int16_t kListTextSize = 10;
constexpr int16_t kPictureWidth = 190;
constexpr int16_t kPictureHeight = 276;
// The list view is 256 - 39 = 217 high, so 15 whole rows and half of another show at once.
constexpr int16_t kCellHeight = 14;

const Rect kNewButton = MakeRect(20, 12, 48, 27);
const Rect kListArea = MakeRect(19, 38, 195, 254);
const Rect kTitleArea = MakeRect(20, 263, 183, 275);
// The cells; the scroll bar lies to their right.
const Rect kListView = MakeRect(20, 39, 168, 256);

// Leaves the background colour white, which DrawWithNewButton needs to erase its button to white.
void DrawFrames() {
  RGBBackColor(RGBColor{0xE000, 0xE000, 0xE000});
  EraseRect(MakeRect(0, 0, kPictureWidth, kPictureHeight));
  RGBBackColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
  EraseRect(kListArea);
  FrameRect(kListArea);
}

void DrawWithNewButton() {
  DrawFrames();
  EraseRect(kNewButton);
  FrameRect(kNewButton);
  TextFont(kHelveticaFont);
  TextSize(10);
  TextFace(0);
  TextBox("New", kNewButton, kTextCentre);
}

void SetArea(WindowNumber window, int16_t pane, const Rect& r) {
  Pane* p = PaneOf(window, pane);
  if (p == nullptr) return;
  p->area = NewRgn();
  RectRgn(p->area, r);
}

}  // namespace

bool LayoutListPanes(WindowNumber window, int16_t newPane, int16_t listPane, int16_t titlePane, int16_t picture) {
  if (!AllocateWindowPanes(window)) return false;
  for (int16_t n = 0; n < kPaneCount; ++n) {
    Pane* p = PaneOf(window, n);
    if (p == nullptr) continue;
    p->textSize = kListTextSize;
    p->font = kMonacoFont;
    p->face = 0;
  }
  // Has to follow the loop, which gives every pane Monaco.
  if (Pane* title = PaneOf(window, titlePane)) title->font = kHelveticaFont;
  if (newPane > 0) SetArea(window, newPane, kNewButton);
  SetArea(window, listPane, kListArea);
  SetArea(window, titlePane, kTitleArea);
  RegisterDrawnPicture(picture, kPictureWidth, kPictureHeight, newPane > 0 ? DrawWithNewButton : DrawFrames);
  return true;
}

void MakeListWindowList(ListWindowState& state, WindowNumber window, int16_t listPane) {
  const WindowRef previous = UseListPort(window, listPane);
  ListDefinition definition;
  definition.window = gWindows[window].window;
  definition.view = kListView;
  definition.cellHeight = kCellHeight;
  // A start-up after another in the same process (tests) makes the windows anew.
  if (state.list != kNoList) DisposeList(state.list);
  state.list = NewList(definition);
  state.armed = false;
  state.clipboardValid = false;
  state.clipboard.clear();
  SetPort(previous);
}

WindowRef UseListPort(WindowNumber window, int16_t listPane) {
  const WindowRef previous = GetPort();
  SetPort(gWindows[window].window);
  // A missing pane leaves the port's text style as it was, but the port is switched all the same.
  if (const Pane* p = PaneOf(window, listPane)) {
    TextFace(p->face);
    TextSize(p->textSize);
    TextFont(p->font);
  }
  return previous;
}

void DrawTitleAndList(WindowNumber window, int16_t titlePane, int16_t listPane, ListRef list, const std::string& title) {
  const WindowRef previous = GetPort();
  DrawPaneText(window, titlePane, title.c_str());
  // The returned port is dropped because the one to restore was saved before the title was drawn.
  UseListPort(window, listPane);
  DrawList(list);
  SetPort(previous);
}

bool ListClickLoopStep(ListWindowState& state, bool isItem, bool mayDrag, DragActionProc tracker) {
  if (!state.armed) {
    state.armed = true;
    return true;
  }
  // With no item under the click there is no row to leave, so tracking goes on and no cell is
  // asked for.
  if (!isItem) return true;
  const Rect cell = ListCellRect(state.list, ListLastClick(state.list));
  Point mouse;
  GetMouse(&mouse);
  if (PtInRect(mouse, cell)) return true;
  if (mayDrag) {
    SetCursorById(kCannotDropCursor);
    // GetMouse and GetPort both rely on the list's port being current; the start point is global.
    DragItemOutline(GetPort(), cell, GetGlobalMouse(), tracker);
  }
  // Cleared even when `mayDrag` is false, so the next click arms again.
  state.armed = false;
  return false;
}

bool ClickBelowLastRow(ListRef list, Point local) {
  const int16_t rows = ListRowCount(list);
  // An empty list accepts any point, even one outside the view, and the early true keeps
  // ListCellRect from being asked for row -1.
  return rows == 0 ||
         (PtInRect(local, kListView) && local.v >= ListCellRect(list, static_cast<int16_t>(rows - 1)).bottom);
}

std::vector<std::string> ListRowTexts(ListRef list) {
  std::vector<std::string> rows;
  for (int16_t r = 0; r < ListRowCount(list); ++r) rows.push_back(ListCellText(list, r));
  return rows;
}

void SelectOnlyRow(ListRef list, int32_t row) {
  // Skips `row` itself, so a row already selected is not switched off and on again. `row` is not
  // checked here and must be in the list.
  for (int16_t r = 0; r < ListRowCount(list); ++r)
    if (r != row && ListCellSelected(list, r)) SetListSelect(list, r, false);
  SetListSelect(list, static_cast<int16_t>(row), true);
  ListAutoScroll(list);
}
