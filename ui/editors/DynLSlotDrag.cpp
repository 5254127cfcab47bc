// The slot drag: its outline, the feedback and what the release point decides.
#include "ui/editors/DynLSlotDrag.h"

#include "app/InitWindows.h"
#include "app/drags/DragCursors.h"
#include "app/windows/Panes.h"
#include "app/windows/WindowRegistry.h"
#include "data/libraries/EditorSelection.h"
#include "data/records/ZoneRecord.h"
#include "platform/ui/drawing/Cursors.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/events/MouseTracking.h"
#include "platform/ui/events/OutlineDrag.h"
#include "platform/ui/windows/Windows.h"
#include "ui/editors/DynLSlots.h"
#include "ui/editors/ZoneEditorPanes.h"
#include "ui/editors/ZonePaneDrawing.h"
#include "ui/editors/ZoneUndo.h"

namespace {

constexpr int16_t kLastDynLSlotPane = kFirstDynLSlotPane + kDynSlotCount - 1;

// The slot pane framed now, -1 for none (main thread; one drag at a time).
int16_t gFramedSlotPane = -1;

// The slot pane of the Zone editor at a global point, when the editor is the window there.
int16_t SlotPaneAt(Point global) {
  const WindowRef previous = GetPort();
  WindowRef w = kNoWindow;
  FindWindow(global, &w);
  int16_t pane = -1;
  if (w != kNoWindow && w == gWindows[kZoneEditorWindow].window) pane = FindPaneAt(global, kZoneEditorWindow);
  SetPort(previous);
  return pane >= kFirstDynLSlotPane && pane <= kLastDynLSlotPane ? pane : -1;
}

// Frames a used slot's pane in XOR: framing it again takes the frame away.
void InvertSlotFrame(int16_t pane) {
  const ZoneRecord* zone = ShownZone();
  if (pane < 0 || zone == nullptr || !DynLSlotUsed(*zone, pane - kFirstDynLSlotPane)) return;
  const WindowRef previous = GetPort();
  SetPort(gWindows[kZoneEditorWindow].window);
  PenMode(kPatXor);
  FrameRect(ZonePaneRect(pane));
  PenNormal();
  SetPort(previous);
}

}  // namespace

void DynLSlotDragFeedback() {
  const int16_t pane = SlotPaneAt(GetGlobalMouse());
  SetCursorById(pane >= 0 ? kCanDropCursor : kCrossCursor);
  if (pane == gFramedSlotPane) return;
  InvertSlotFrame(gFramedSlotPane);
  InvertSlotFrame(pane);
  gFramedSlotPane = pane;
}

int16_t DragDynLSlot(int16_t pane) {
  const WindowRef w = gWindows[kZoneEditorWindow].window;
  if (w == kNoWindow) return -1;
  SetPort(w);
  RgnHandle outline = NewRgn();
  RectRgn(outline, ZonePaneRect(pane));
  gFramedSlotPane = -1;
  Point end{};
  const int32_t moved = DragGrayRgn(outline, gClickPoint, gScreenLimits, gScreenLimits, DynLSlotDragFeedback, &end);
  DisposeRgn(outline);
  InvertSlotFrame(gFramedSlotPane);
  gFramedSlotPane = -1;
  InitCursor();
  SetPort(w);
  return moved == kDragAborted ? -1 : SlotPaneAt(end);
}

void ClickDynLSlot(int16_t pane) {
  const ZoneRecord* zone = ShownZone();
  const int32_t slot = pane - kFirstDynLSlotPane;
  if (zone == nullptr || !DynLSlotUsed(*zone, slot)) return;
  SaveZoneUndo();
  const int16_t released = DragDynLSlot(pane);
  if (released == pane) return;
  if (released >= 0) MoveDynLSlot(slot, released - kFirstDynLSlotPane);
  else RemoveDynLSlot(gShownZone, slot);
}
