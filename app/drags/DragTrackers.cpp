// DragItemOutline and the six drop trackers, each a table of target windows and the panes
// they accept.
#include "app/drags/DragTrackers.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "app/InitWindows.h"
#include "app/drags/DragCursors.h"
#include "app/windows/Panes.h"
#include "app/windows/WindowRegistry.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/records/ZoneRecord.h"
#include "platform/ui/drawing/Cursors.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/drawing/Text.h"
#include "platform/ui/events/MouseTracking.h"
#include "platform/ui/windows/Windows.h"

namespace {

// Drags an outline across the screen and works out at each step what lies under the pointer. Each
// tracker hands Track a list of these targets; Track matches the window, asks the target about the
// pane, sets the cursor and leaves the result in gDropWindow and gDropPane. DragItemOutline runs
// the drag with one of the trackers as its callback.
struct DropTarget {
  WindowNumber window;
  bool (*accepts)(int16_t pane);
  bool (*counts)();  // whether the window is a target now; null: always
};

// Both ends are included, so 119 to 134 covers 16 panes.
bool Between(int16_t pane, int16_t first, int16_t last) { return pane >= first && pane <= last; }
bool OneOf(int16_t pane, std::initializer_list<int16_t> panes) {
  return std::find(panes.begin(), panes.end(), pane) != panes.end();
}

void Track(std::initializer_list<DropTarget> targets) {
  const WindowRef previous = GetPort();
  const Point where = GetGlobalMouse();
  WindowRef w = kNoWindow;
  FindWindow(where, &w);
  const WindowNumber n = WindowNumberOf(w);
  for (const DropTarget& target : targets) {
    // A window whose condition fails is treated like a foreign one: the loop finds no match and
    // both drop variables become -1.
    if (target.window != n || (target.counts != nullptr && !target.counts())) continue;
    const int16_t pane = FindPaneAt(where, n);
    // The pane is tested first, so an accepts function is never called with -1.
    SetCursorById(pane >= 0 && target.accepts(pane) ? kCanDropCursor : kCannotDropCursor);
    gDropWindow = n;
    // Stored even when the pane refuses the item, so these two values say where the pointer is,
    // not that a drop is allowed.
    gDropPane = pane;
    SetPort(previous);
    return;
  }
  SetCursorById(kCannotDropCursor);
  gDropWindow = -1;
  gDropPane = -1;
  SetPort(previous);
}

// A Pattern goes only to a Play zone that plays a Pattern (modes 4 and 5).
bool EditingPatternZone() {
  // Evaluated again at every step of the drag. An index out of range or an empty slot counts as no
  // Pattern zone.
  const int32_t n = gZoneToEdit.load(std::memory_order_acquire);
  if (n < 0 || n >= gZoneCount || n >= kMaxZones || gZones[n] == nullptr) return false;
  const VoiceZoneCopy& p = gZones[n]->play;
  return p.type == kZonePlay && (p.playMode == 4 || p.playMode == 5);
}

}  // namespace

void DragItemOutline(WindowRef port, const Rect& cellRect, Point startPoint, DragActionProc tracker) {
  RgnHandle outline = NewRgn();
  RectRgn(outline, cellRect);
  // The outline starts over the cell: local to `port`, the drag measures from gStartupPort.
  SetPort(port);
  Point cellOrigin{0, 0};
  LocalToGlobal(&cellOrigin);
  SetPort(gStartupPort);
  Point startupOrigin{0, 0};
  LocalToGlobal(&startupOrigin);
  // Moves the outline by the distance between the two ports' origins: with global origins at 300,
  // 200 and 10, 20, it shifts by 290 across and 180 down.
  OffsetRgn(outline, static_cast<int16_t>(cellOrigin.h - startupOrigin.h), static_cast<int16_t>(cellOrigin.v - startupOrigin.v));
  TextFace(0);
  TextSize(12);
  TextFont(kHelveticaFont);
  // gStartupPort is still the current port here, and the trackers restore the port they find, so
  // the outline's coordinates stay valid throughout the drag.
  DragGrayRgn(outline, startPoint, gScreenLimits, gScreenLimits, tracker);
  DisposeRgn(outline);
  SetPort(port);
  InitCursor();
}

void TrackSelectionDrag() {
  Track({{kSampleLibraryWindow, [](int16_t p) { return p == 9; }, nullptr},
         {kPresetsWindow, [](int16_t p) { return p == 1; }, nullptr},
         {kSetupWindow, [](int16_t p) { return Between(p, 3, 63); }, nullptr},
         {kTableEditorWindow, [](int16_t p) { return p >= 19; }, nullptr},
         {kZoneEditorWindow, [](int16_t p) { return p >= 8; }, nullptr}});
}

void TrackControllerDrag() { Track({{kSetupWindow, [](int16_t p) { return Between(p, 119, 134); }, nullptr}}); }

void TrackParameterDrag() { Track({{kSetupWindow, [](int16_t p) { return Between(p, 103, 118); }, nullptr}}); }

void TrackEnvelopeDrag() {
  Track({{kZoneEditorWindow, [](int16_t p) { return OneOf(p, {20, 24, 37, 81}); }, nullptr}});
}

void TrackPatternDrag() { Track({{kZoneEditorWindow, [](int16_t p) { return p == 43; }, EditingPatternZone}}); }

void TrackTableDrag() {
  Track({{kZoneEditorWindow,
          [](int16_t p) { return OneOf(p, {19, 23, 27, 29, 31, 33, 38, 40, 42, 44, 46, 48, 50, 52, 54, 82}); }, nullptr},
         {kControllerEditorWindow, [](int16_t p) { return p == 10 || p == 12; }, nullptr}});
}
