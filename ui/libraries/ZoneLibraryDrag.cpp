// The Zone Library's drag over the keys and its drop.
#include "ui/libraries/ZoneLibraryDrag.h"

#include "app/drags/DragCursors.h"
#include "app/windows/Panes.h"
#include "app/windows/WindowRegistry.h"
#include "data/setup/SetupChanged.h"
#include "platform/ui/drawing/Cursors.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/events/MouseTracking.h"
#include "platform/ui/windows/Windows.h"
#include "ui/setup/KeyHint.h"
#include "ui/setup/MapZoneToKey.h"
#include "ui/setup/MouseControlDrawing.h"
#include "ui/setup/PresetPanes.h"
#include "ui/setup/SetupViews.h"
#include "ui/setup/SetupWindowState.h"

namespace {

// The key pane of the Setup window under the pointer; -1 over anything else.
int16_t KeyPaneUnderPointer() {
  const Point where = GetGlobalMouse();
  WindowRef over = kNoWindow;
  FindWindow(where, &over);
  if (over == kNoWindow || over != gWindows[kSetupWindow].window) return -1;
  const int16_t pane = FindPaneAt(where, kSetupWindow);
  // The Setup window has other panes too, so only the range of key panes passes.
  return pane >= kFirstKeyPane && pane <= kLastKeyPane ? pane : -1;
}

}  // namespace

void TrackZoneDrag() {
  // The port is put back on both ways out, so the caller goes on drawing where it was.
  const WindowRef previous = GetPort();
  const int16_t pane = KeyPaneUnderPointer();
  if (pane < 0) {
    SetCursorById(kCannotDropCursor);
    SetPort(previous);
    return;
  }
  SetCursorById(kCanDropCursor);
  // A hint is drawn only on a change of key, not at each step over the same one. Leaving the keys
  // keeps gClickedPane, so coming back to that key draws no new hint.
  if (pane != gClickedPane) {
    ShowKeyHint(gKeyboardFirstKey + pane - kFirstKeyPane);
    gClickedPane = pane;
  }
  SetPort(previous);
}

void DropZoneOnKey(int32_t zone) {
  // Looked up afresh at the drop; off the keys gClickedPane becomes -1 and nothing is mapped.
  const int16_t pane = KeyPaneUnderPointer();
  gClickedPane = pane;
  if (pane >= 0) MapZoneToKeyPane(pane, zone);
}

void MapZoneToKeyPane(int16_t pane, int32_t zone) {
  const WindowRef previous = GetPort();
  // With the keyboard starting at key 36 and the key panes at 3, pane 5 is key 38. Results other
  // than 1 refresh nothing.
  if (MapZoneToKey(gKeyboardFirstKey + pane - kFirstKeyPane, zone) == 1) {
    RefreshSetupPaneValues();
    RedrawShownView();
    InvalidateMouseControlNoteStrip();
    gSetupChanged = 1;
  }
  SetPort(previous);
}
