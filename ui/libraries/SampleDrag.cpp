// DragSampleOutline and TrackSampleDrag with the hints and the drop frame.
#include "ui/libraries/SampleDrag.h"

#include <algorithm>
#include <climits>

#include "app/drags/DragCursors.h"
#include "app/drags/DragTrackers.h"
#include "app/windows/Panes.h"
#include "app/windows/WindowRegistry.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/records/ZoneRecord.h"
#include "data/samples/SampleBufferSize.h"
#include "data/samples/SampleEditorState.h"
#include "platform/ui/drawing/Cursors.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/drawing/Text.h"
#include "platform/ui/events/Events.h"
#include "platform/ui/events/MouseTracking.h"
#include "platform/ui/windows/Windows.h"
#include "ui/libraries/SampleFileLoads.h"
#include "ui/libraries/ZoneLibraryDrag.h"
#include "ui/sample/SampleEditorPanes.h"
#include "ui/sample/SampleEditorTick.h"
#include "ui/sample/SampleReadouts.h"
#include "ui/sample/StatusColours.h"
#include "ui/sample/StatusDropMarker.h"
#include "ui/sample/StatusPanes.h"

int32_t gSampleDropHint = 1;
// SHRT_MIN stands for no position yet, so the first move of a drag counts as a change and takes a
// frame.
Point gSampleDragLastPoint{SHRT_MIN, SHRT_MIN};

namespace {

constexpr uint16_t kDragModifiers = kShiftKey | kCommandKey | kOptionKey | kControlKey;
constexpr int16_t kPresetsListPane = 1;
constexpr int16_t kZoneLibraryListPane = 2;
constexpr int16_t kSampleEditorHintPane = 36;

// The hint the small line shows, so that a change of the modifiers writes the new one.
const char* gShownHint = nullptr;

void DropCursor(bool accepts) { SetCursorById(accepts ? kCanDropCursor : kCannotDropCursor); }

// The hint in the Status window's small line, in pane 42's font and size, when the flag asks
// for it or the modifiers chose another one.
void ShowHint(const char* text) {
  // The tracker runs repeatedly during a drag, so an unchanged hint is not redrawn. Texts are
  // compared by address, which works because the callers pass the shared kHint constants.
  if (gSampleDropHint == 0 && gShownHint == text) return;
  const WindowRef status = gWindows[kStatusWindow].window;
  if (status == kNoWindow) return;
  const WindowRef previous = GetPort();
  SetPort(status);
  const Rect line = StatusPaneRect(kSmallLinePane);
  EraseRect(line);
  RGBColor saved;
  GetForeColor(&saved);
  RGBForeColor(kStatusBlack);
  if (const Pane* p = PaneOf(kStatusWindow, kSmallLinePane)) {
    TextFont(p->font);
    TextSize(p->textSize);
    TextFace(0);
  }
  TextBox(text, line, kTextCentre);
  RGBForeColor(saved);
  gSampleDropHint = 0;
  gShownHint = text;
  SetPort(previous);
}

// Needs both keys. Callers test this before AfterLastSample, which Option alone satisfies and
// which would otherwise also claim the Control and Option case.
bool AtShownLocation() {
  return (gMouseDownModifiers & kOptionKey) != 0 && (gMouseDownModifiers & kControlKey) != 0;
}
bool AfterLastSample() { return (gMouseDownModifiers & kOptionKey) != 0; }

// Expects the Status window to be the current port, as TrackSampleDrag sets it: the erasing and
// the mouse position are both local to that port.
void OverStatusWindow(int16_t pane) {
  if (pane != kViewPane) {
    DropCursor(false);
    EraseRect(StatusPaneRect(kSmallLinePane));
    // The line was just erased while gShownHint still names its text; the flag makes ShowHint
    // write it again when the pointer returns.
    gSampleDropHint = 1;
    ClearStatusDropMarker();
    return;
  }
  DropCursor(true);
  if (!AtShownLocation()) {
    ShowHint(AfterLastSample() ? kHintAfterLastSample : kHintAtBufferStart);
    return;
  }
  ShowHint(kHintAtShownLocation);
  Point local;
  GetMouse(&local);
  if (local.h == gSampleDragLastPoint.h) return;
  // The marker takes the new and the previous column, so gSampleDragLastPoint is updated after
  // this call.
  ShowStatusDropMarker(local.h, gSampleDragLastPoint.h);
  // The inner max keeps the upper bound at 0 when the buffer has no frames, as std::clamp needs
  // bounds in order.
  gSampleDropFrame = static_cast<int32_t>(std::clamp<int64_t>(DropMarkerFrame(local.h), 0, std::max(gSampleFrames - 1, 0)));
  gSampleDragLastPoint = local;
}

void OverSampleEditor(int16_t pane) {
  if (pane != kWaveformPane) return;
  DropCursor(true);
  if (!AtShownLocation()) {
    if (AfterLastSample()) ShowHint(kHintAfterLastSample);
    InvalRect(SampleEditorPaneRect(kSampleEditorHintPane));
    return;
  }
  ShowHint(kHintAtShownLocation);
  Point local;
  GetMouse(&local);
  if (local.h == gSampleDragLastPoint.h) return;
  // Done while playColumn still holds the old column, before the new one is stored below.
  ErasePlayCursor();
  SampleEditorState& s = gSampleEditorState;
  const int32_t column = local.h - s.waveformRect.left;
  s.cursorColumn = s.playColumn = column;
  // With a view start of 1000, column 20 and 64 frames per column this gives 2280. The product is
  // taken in 64 bits and clamped to the buffer before it is narrowed.
  const int64_t frame = int64_t{gSampleViewStart} + int64_t{column} * s.framesPerColumn;
  s.cursor = static_cast<int32_t>(std::clamp<int64_t>(frame, 0, std::max(gSampleFrames - 1, 0)));
  gSampleDropFrame = s.cursor;
  DrawSampleCursorReadout();
  gSampleDragLastPoint = local;
}

}  // namespace

// The index is loaded once and checked against both the zone count and the table size before
// gZones is read, so no valid zone chosen simply answers false.
bool EditedZoneIsPlay() {
  const int32_t n = gZoneToEdit.load(std::memory_order_acquire);
  return n >= 0 && n < gZoneCount && n < kMaxZones && gZones[n] != nullptr && gZones[n]->play.type == kZonePlay;
}

void ResetSampleDrag() {
  gSampleDropHint = 1;
  // Forgetting the shown text as well as setting the flag makes the first hint of the new drag get
  // written whatever the last drag showed.
  gShownHint = nullptr;
  gSampleDragLastPoint = Point{SHRT_MIN, SHRT_MIN};
}

int32_t SampleOutlineWidth(int64_t bytesPerChannel, int64_t bufferBytes, int32_t viewWidth, int32_t rangeLength,
                           int32_t desktopWidth) {
  // Two bytes make one sample of a channel, so bytes halve into frames. For example, 88200 bytes
  // in a larger buffer are 44100 frames; with a view 500 wide and a range of 441000 the outline is
  // 50 pixels.
  const int64_t frames = std::clamp<int64_t>(bytesPerChannel, 0, std::max<int64_t>(bufferBytes, 0)) / 2;
  // Held to at least 1 so that the final clamp from 1 to widest has valid bounds.
  const int64_t widest = std::max(desktopWidth, 1);
  if (rangeLength <= 0) return 1;
  const int64_t width = frames * std::max(viewWidth, 0) / rangeLength;
  return static_cast<int32_t>(std::clamp<int64_t>(width, 1, widest));
}

void DragSampleOutline(WindowRef port, const Rect& outline, Point startPoint) {
  DragItemOutline(port, outline, startPoint, TrackSampleDrag);
}

// Finds the window under the pointer, makes it the current port so that its handler can work in
// local coordinates, and restores the previous port at the end. Handlers must return normally for
// that restore to happen.
void TrackSampleDrag() {
  const WindowRef previous = GetPort();
  // Taken afresh on each step and before any handler runs, because AtShownLocation and
  // AfterLastSample read this global; a key pressed in mid-drag thus changes the drop place at
  // once.
  gMouseDownModifiers = static_cast<int16_t>(CurrentModifiers() & kDragModifiers);
  const Point where = GetGlobalMouse();
  WindowRef over = kNoWindow;
  FindWindow(where, &over);
  const WindowNumber n = over == kNoWindow ? kNoWindowNumber : WindowNumberOf(over);
  // Panes are looked up just for registry windows; -1 stands for no pane elsewhere, and those
  // windows reach the default case.
  const int16_t pane = IsRegistryWindow(n) ? FindPaneAt(where, n) : -1;
  if (IsRegistryWindow(n)) SetPort(over);
  switch (n) {
    case kStatusWindow: OverStatusWindow(pane); break;
    case kSampleEditorWindow: OverSampleEditor(pane); break;
    case kZoneEditorWindow:
      // A Play zone accepts the file on any pane, so the pane tests matter for the other zone
      // types.
      DropCursor(EditedZoneIsPlay() || pane == kLoadFilePane || (pane >= kFirstDropSlotPane && pane <= kLastDropSlotPane));
      break;
    case kPresetsWindow: DropCursor(pane == kPresetsListPane); break;
    case kZoneLibraryWindow: DropCursor(pane == kZoneLibraryListPane); break;
    case kSetupWindow: TrackZoneDrag(); break;
    default: DropCursor(false); break;
  }
  SetPort(previous);
}
