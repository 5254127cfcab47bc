// Bringing to front, content clicks, drags, growing, closing and hiding of registry windows.
#include "app/windows/WindowActions.h"

#include <algorithm>

#include "app/menus/EditMenu.h"
#include "app/toolbar/Toolbar.h"
#include "app/windows/Panes.h"
#include "app/windows/SampleEditorHooks.h"
#include "app/windows/ZRanks.h"
#include "platform/ui/controls/ControlWindows.h"
#include "platform/ui/windows/Desktop.h"
#include "platform/ui/events/MouseTracking.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/windows/Windows.h"

namespace {


// Carries out what the user does to a window with the mouse or a close command, and keeps four
// things in step: the window on screen, its slot's open flag, its z rank, and the Edit menu with
// the toolbar highlight. Clicks and grows bring the window to the front before acting; a drag does
// so afterwards. Closing hides the window first, then asks which one is now in front and adjusts
// the menu and toolbar to that. Windows outside the registry take part only in closing, through
// the procs kept in gCloseRequests.
struct CloseRequest {
  WindowRef window = kNoWindow;
  CloseRequestProc proc = nullptr;
};
CloseRequest gCloseRequests[8];

bool IsOpen(WindowNumber n) { return IsRegistryWindow(n) && gWindows[n].open != 0; }

bool IsFront(WindowNumber n) { return gWindows[n].window == FrontNonFloatingWindow(); }

// The front step of clicks, drags and grows on a window that is not in front.
void SelectAndBringToFront(WindowNumber n) {
  SelectWindow(gWindows[n].window);
  AdjustEditMenu(n);
  HighlightToolbarButton(n);
  BringToFrontInRanks(n);
}

void HideAndClose(WindowNumber n) {
  HideWindow(gWindows[n].window);
  gWindows[n].open = 0;
  CloseInRanks(n);
}

}  // namespace

void RefreshScreenLimits() { gScreenLimits = ScreenLimits(); }

void ShowWindowInFront(WindowNumber n) {
  if (!IsRegistryWindow(n) || gWindows[n].window == kNoWindow) return;
  WindowSlot& slot = gWindows[n];
  if (slot.open == 0) {
    ShowWindow(slot.window);
    // Set before the rank change below, so the slot already counts as open when
    // BringToFrontInRanks runs.
    slot.open = 1;
  }
  SelectWindow(slot.window);
  SetPort(slot.window);
  AdjustEditMenu(n);
  HighlightToolbarButton(n);
  BringToFrontInRanks(n);
}

void ClickInWindowContent(WindowNumber n, int16_t modifiers) {
  if (!IsOpen(n)) return;
  if (!IsFront(n)) SelectAndBringToFront(n);
  // The globals are set before the handler runs, so it can read the pane and the modifiers. A hit
  // also leaves the window as the current port for the handler's drawing.
  gClickedPane = FindPaneAt(gClickPoint, n);
  gClickModifiers = modifiers;
  if (gClickedPane >= 0) gWindows[n].handlers[gClickedPane](gClickedPane);
}

void DragWindowByTitle(WindowNumber n) {
  if (!IsOpen(n)) return;
  const WindowRef w = gWindows[n].window;
  RefreshScreenLimits();
  SetPort(w);
  // GetMouse answers in window coordinates, so the start point is converted to match; DragWindow
  // below still takes the global one.
  Point start = gClickPoint;
  GlobalToLocal(&start);
  // A busy program may find the release already queued: the pointer's last place still counts.
  Point now;
  GetMouse(&now);
  while (now.h == start.h && now.v == start.v && StillDown()) GetMouse(&now);
  // A press and release on the same spot moves nothing but still brings the window to the front
  // below.
  if (now.h != start.h || now.v != start.v) DragWindow(w, gClickPoint, gScreenLimits);
  AdjustEditMenu(n);
  HighlightToolbarButton(n);
  if (!IsFront(n)) {
    SelectWindow(w);
    AdjustEditMenu(n);
    BringToFrontInRanks(n);
  }
  SetPort(w);
}

void GrowSampleEditorWindow(WindowNumber n) {
  if (!IsOpen(n)) return;
  const WindowRef w = gWindows[n].window;
  if (!IsFront(n)) SelectAndBringToFront(n);
  RefreshScreenLimits();
  const Rect content = WindowContentRect(w);
  // The window stays on the desktop: at most the room right of and below its top-left corner.
  Rect sizeLimits;
  // This Rect holds sizes, not a place: left and top are the smallest width and height, right and
  // bottom the largest. With the screen's right edge at 1440 and the content starting at 100, the
  // width may reach 1340, unless kSampleEditorMaxWidth is less.
  sizeLimits.left = kSampleEditorMinWidth;
  sizeLimits.top = kSampleEditorMinHeight;
  sizeLimits.right = static_cast<int16_t>(std::min<int>(gScreenLimits.right - content.left, kSampleEditorMaxWidth));
  sizeLimits.bottom = static_cast<int16_t>(gScreenLimits.bottom - content.top);
  const int32_t grown = GrowWindow(w, gClickPoint, sizeLimits);
  // Zero means the size did not change. Otherwise the low 16 bits are the width and the high 16
  // the height: 26215040 is 640 wide and 400 high.
  if (grown == 0) return;
  const WindowRef previous = GetPort();
  SizeWindow(w, static_cast<int16_t>(grown & 0xFFFF), static_cast<int16_t>(grown >> 16));
  InvalWindow(w);
  if (gSampleEditorHooks.resizeSampleEditor != nullptr) gSampleEditorHooks.resizeSampleEditor();
  SetPort(previous);
}

void TrackCloseBox(WindowNumber n, Point global) {
  if (!IsOpen(n) || !TrackGoAway(gWindows[n].window, global)) return;
  HideAndClose(n);
  // Asked only after the hide, so the answer is the window that moved up.
  const WindowNumber front = WindowNumberOf(FrontNonFloatingWindow());
  AdjustEditMenu(front);
  if (IsRegistryWindow(front)) HighlightToolbarButton(front);
}

void CloseFrontWindow() {
  const WindowRef frontWindow = FrontNonFloatingWindow();
  const WindowNumber front = WindowNumberOf(frontWindow);
  if (IsOpen(front)) {
    HideAndClose(front);
    AdjustEditMenu(WindowNumberOf(FrontNonFloatingWindow()));
  } else if (IsControlWindow(frontWindow)) {
    CloseControlWindow(frontWindow);
  } else if (frontWindow != kNoWindow) {
    // Neither a registry nor a control window: its registered proc decides what closing means, and
    // without one nothing closes.
    for (const CloseRequest& request : gCloseRequests)
      if (request.window == frontWindow && request.proc != nullptr) request.proc(frontWindow);
  }
  HighlightToolbarButton(WindowNumberOf(FrontNonFloatingWindow()));
}

void HideAllWindows() {
  for (WindowSlot& slot : gWindows) {
    if (slot.open == 0) continue;
    HideWindow(slot.window);
    // Unlike HideAndClose, this leaves the z ranks as they are.
    slot.open = 0;
  }
}

void SetCloseRequestProc(WindowRef w, CloseRequestProc proc) {
  // The first free entry is only remembered while the search goes on, because a later entry may
  // already belong to `w` and must be updated instead of doubled.
  CloseRequest* free = nullptr;
  for (CloseRequest& request : gCloseRequests) {
    if (request.window == w) {
      request.proc = proc;
      if (proc == nullptr) request.window = kNoWindow;
      return;
    }
    if (free == nullptr && request.window == kNoWindow) free = &request;
  }
  // A new window is dropped when all eight entries are taken.
  if (free != nullptr && proc != nullptr) *free = CloseRequest{w, proc};
}

bool DialogClickFilter(DialogRef d, EventRecord& event, int16_t* itemHit) {
  if (event.what != kMouseDown) return false;
  const WindowRef previous = GetPort();
  SetPort(GetDialogWindow(d));
  Point local = event.where;
  GlobalToLocal(&local);
  SetPort(previous);
  // Item 5 is tested first, so it wins where its rectangle overlaps one of items 2 to 4, which all
  // report item 1.
  if (PtInRect(local, GetDialogItemRect(d, 5))) {
    *itemHit = 5;
    return true;
  }
  for (int16_t item = 2; item <= 4; ++item) {
    if (!PtInRect(local, GetDialogItemRect(d, item))) continue;
    *itemHit = 1;
    return true;
  }
  return false;
}
