// ClickSampleWaveform and ExtendSampleSelection.
#include "ui/sample/SampleSelectionClick.h"

#include <algorithm>

#include "app/drags/DragTrackers.h"
#include "app/InitWindows.h"
#include "app/windows/WindowRegistry.h"
#include "data/hooks/DataUiHooks.h"
#include "data/libraries/Libraries.h"
#include "data/samples/SampleBufferFlags.h"
#include "data/samples/SampleBufferSize.h"
#include "data/samples/SampleEditorState.h"
#include "engine/exports/BufferExports.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/events/Events.h"
#include "platform/ui/events/MouseTracking.h"
#include "platform/ui/windows/Desktop.h"
#include "ui/editors/TableUndo.h"
#include "ui/sample/SampleClipboard.h"
#include "ui/sample/SampleEditorPanes.h"
#include "ui/sample/SampleEditorTick.h"
#include "ui/sample/SampleReadouts.h"
#include "ui/sample/SampleSelectionKeys.h"
#include "ui/sample/SampleSelectionZones.h"
#include "ui/sample/SampleWaveform.h"
#include "ui/sample/SampleZoneFromSelection.h"
#include "ui/sample/SampleZoneVoices.h"
#include "ui/setup/ControllerRouting.h"

namespace {

// Turns a press in the waveform into a placed cursor, a new or extended selection, or a drag of
// the selection onto another window. ClickSampleWaveform chooses the path, and TrackNewSelection
// runs its own loop until the button is released. While tracking, columns are repainted from the
// heights and colours cached in gSampleEditorState, so the buffer is not read again. A finished
// selection is clamped to the buffer before gSampleEditorZone receives it.
constexpr uint16_t kModifierKeys = kShiftKey | kCommandKey | kOptionKey | kControlKey | kCapsLockKey;
constexpr int32_t kHandState = 1;
constexpr uint32_t kTrackWaitTicks = 1;
constexpr int16_t kZoneEditorFirstDropPane = 8;
constexpr int16_t kSampleLibraryListPane = 9;
constexpr int16_t kPresetsListPane = 1;
constexpr int16_t kTableEditorFirstDropPane = 19;

// The frame under window x: V + s (x - L).
int64_t FrameAt(int32_t x) {
  const SampleEditorState& s = gSampleEditorState;
  // Multiplied in 64 bits; an x left of the waveform gives a frame before the view's start, so
  // callers clamp the result.
  return int64_t{s.drawnViewStart} + int64_t{s.framesPerColumn} * (x - s.waveformRect.left);
}

// The selection's start and length kept inside the buffer.
void KeepSelectionInBuffer(int64_t start, int64_t length) {
  SampleSelection& sel = gSampleSelection;
  const int64_t frames = std::max(gSampleFrames, 0);
  start = std::clamp<int64_t>(start, 0, frames);
  sel.startFrame = static_cast<int32_t>(start);
  // Limited to what is left after the clamped start: in 1000 frames, start 900 with length 300
  // keeps 100.
  sel.lengthFrames = static_cast<int32_t>(std::clamp<int64_t>(length, 0, frames - start));
}

// The outcome of a click without a drag: no selection, the audition zone given the drawn view as
// its region, and its play position set to the cursor. The edited zone's play position follows
// only while no voice sounds.
void PlaceCursor(int32_t x) {
  SampleEditorState& s = gSampleEditorState;
  SampleSelection& sel = s.selection;
  const int32_t column = x - s.waveformRect.left;
  sel.exists = 0;
  sel.startFrame = s.drawnViewStart;
  sel.lengthFrames = 0;
  sel.rect.left = sel.rect.right = static_cast<int16_t>(x);
  s.cursorColumn = s.playColumn = column;
  // Held to the last frame, or to 0 when the buffer is empty.
  s.cursor = static_cast<int32_t>(std::clamp<int64_t>(FrameAt(x), 0, std::max(gSampleFrames - 1, 0)));
  if (AnyVoiceSounds()) {
    s.playLineShown = 0;
    GiveZoneRegion(gSampleEditorZone, s.drawnViewStart, s.viewLength, ZoneVoices::kNewestToFrame, s.cursor);
  } else {
    GiveZoneRegion(gSampleEditorZone, s.drawnViewStart, s.viewLength, ZoneVoices::kTakeFields);
    if (ZoneRecord* zone = EditedZoneRecord()) zone->play.playPosition = s.cursor;
  }
  gSampleEditorZone.play.playPosition = s.cursor;
  EnableSelectionItems(false);
}

void DropSelection() {
  // Cleared before the drag, so a target left from an earlier one cannot be taken for this one's.
  gDropWindow = -1;
  gDropPane = -1;
  DragItemOutline(GetPort(), gSampleSelection.rect, GetGlobalMouse(), TrackSelectionDrag);
  // Copied before the branches run, so nothing they call can change the target halfway.
  const int32_t window = gDropWindow;
  const int16_t pane = gDropPane;
  if (window == kSetupWindow) {
    NewZoneFromSelection(pane);
  } else if (window == kZoneEditorWindow && pane >= kZoneEditorFirstDropPane) {
    SetZoneFromSelection();
  } else if (window == kSampleLibraryWindow && pane == kSampleLibraryListPane) {
    SaveSelectionAs();
  } else if (window == kTableEditorWindow && pane >= kTableEditorFirstDropPane) {
    CopySampleSelection();
    // The import runs with the Table editor's port set; the port in use before is put back
    // afterwards.
    const WindowRef editor = GetPort();
    SetPort(gWindows[kTableEditorWindow].window);
    ImportScratchIntoTable();
    SetPort(editor);
  } else if (window == kPresetsWindow && pane == kPresetsListPane) {
    SampleFileRecord* record = SaveSelectionAs();
    if (record == nullptr) return;
    // The link takes the record's number counted from 1, so a record found at index 0 is passed as
    // 1. The second bound keeps the search within kMaxSampleFiles whatever the count says.
    for (int32_t i = 0; i < gSampleFileCount && i < kMaxSampleFiles; ++i)
      if (gSampleFiles[i] == record) {
        LinkSampleFileToPreset(record, i + 1, true);
        break;
      }
  }
}

// The pointer moved from x to `next`: the columns that entered the range between the anchor
// and the pointer drawn in the selection colour, those that left it in their stored colour.
void FollowPointer(int32_t anchor, int32_t x, int32_t next) {
  SampleEditorState& s = gSampleEditorState;
  SampleSelection& sel = s.selection;
  const int32_t left = s.waveformRect.left;
  const int32_t from = std::min({anchor, x, next});
  const int32_t to = std::max({anchor, x, next});
  for (int32_t c = from; c < to; ++c) {
    // Both ranges are half-open, so crossing the anchor works too: with anchor 100, x 103 and next
    // 98, columns 100 to 102 lose the selection colour and 98 to 99 gain it.
    const bool was = c >= std::min(anchor, x) && c < std::max(anchor, x);
    const bool is = c >= std::min(anchor, next) && c < std::max(anchor, next);
    if (was != is) DrawCachedColumns(c - left, c - left + 1, is);
  }
  const int32_t lo = std::min(anchor, next);
  const int32_t hi = std::max(anchor, next);
  sel.rect.left = static_cast<int16_t>(lo);
  sel.rect.right = static_cast<int16_t>(hi);
  // Saturated to 32 bits but not held to the buffer; TrackNewSelection does that after the
  // release.
  sel.startFrame = static_cast<int32_t>(std::clamp<int64_t>(FrameAt(lo), INT32_MIN, INT32_MAX));
  sel.lengthFrames = s.framesPerColumn * (hi - lo);
  DrawSampleEditorReadouts();
}

// Follows the pointer from `anchor` until the release; returns the last x, held to L..L + W.
int32_t TrackSelection(int32_t anchor) {
  const Rect& r = gSampleEditorState.waveformRect;
  // One past the last column, since the selected range excludes its right end; a smaller limit
  // would leave the last column out of reach.
  const int32_t right = r.left + std::clamp(r.right - r.left - 1, 1, kSampleColumns);
  int32_t x = anchor;
  for (;;) {
    const MouseWait wait = WaitForMouseMoveOrRelease(kTrackWaitTicks);
    // Read after the wait even on a release, so the last movement is drawn before the loop
    // returns.
    Point p;
    GetMouse(&p);
    const int32_t next = std::clamp<int32_t>(p.h, r.left, right);
    if (next != x) FollowPointer(anchor, x, next);
    x = next;
    if (wait == MouseWait::kReleased) return x;
  }
}

void TrackNewSelection(int32_t pressX) {
  SampleEditorState& s = gSampleEditorState;
  SampleSelection& sel = s.selection;
  // Set before tracking starts, because the cached columns are painted with this colour.
  gSampleSelectionColour = HighlightColour();
  DrawWaveformFromCache();
  gSampleSelectionTracking = 1;
  sel.exists = 1;
  const int32_t left = s.waveformRect.left;
  // Held to the same limits as the tracked x, so the comparison with the anchor below also holds
  // for a press at the waveform's edge.
  const int32_t anchor = std::clamp<int32_t>(pressX, left, left + std::clamp(s.waveformRect.right - left - 1, 1, kSampleColumns));
  const int32_t x = TrackSelection(anchor);
  gSampleSelectionTracking = 0;
  // A release on the anchor's x counts as a click, even if the pointer went away and came back.
  if (x == anchor) {
    PlaceCursor(pressX);
    DrawSampleWaveform();
    return;
  }
  const int32_t lo = std::min(anchor, x);
  const int32_t hi = std::max(anchor, x);
  sel.rect.left = static_cast<int16_t>(lo);
  sel.rect.right = static_cast<int16_t>(hi);
  s.cursorColumn = s.playColumn = anchor - left;
  s.cursor = static_cast<int32_t>(std::clamp<int64_t>(FrameAt(anchor), 0, std::max(gSampleFrames - 1, 0)));
  // Replaces the provisional start and length that FollowPointer left with values inside the
  // buffer, before the zone takes them.
  KeepSelectionInBuffer(FrameAt(lo), int64_t{s.framesPerColumn} * (hi - lo));
  GiveZoneRegion(gSampleEditorZone, sel.startFrame, sel.lengthFrames, ZoneVoices::kJumpToStart);
  EnableSelectionItems(true);
  DrawCachedColumns(lo - left, hi - left, true);
  DrawSampleEditorReadouts();
}

}  // namespace

void ClickSampleWaveform(int16_t) {
  OnSampleEditorPort([] {
    gRedrawSampleEditor.store(1, std::memory_order_release);
    const Point press = SampleEditorPressPoint();
    ErasePlayCursor();
    // Shift must be the only one of these modifiers held; together with another, Caps Lock
    // included, the press is handled as if Shift were up.
    if ((static_cast<uint16_t>(gMouseDownModifiers) & kModifierKeys) == kShiftKey) {
      ExtendSampleSelection();
      return;
    }
    if (gSampleCursorState == kHandState) {
      DropSelection();
      return;
    }
    TrackNewSelection(press.h);
  });
}

void ExtendSampleSelection() {
  SampleEditorState& s = gSampleEditorState;
  SampleSelection& sel = s.selection;
  const int32_t x = SampleEditorPressPoint().h;
  // Both edges are read before either is moved, because the cursor is later placed at the old left
  // edge.
  const int32_t a = sel.rect.left;
  const int32_t b = sel.rect.right;
  const int32_t left = s.waveformRect.left;
  // With edges 100 and 201 the middle is 150: a press at 150 moves the left edge, one at 151 the
  // right.
  if (x > a + (b - a) / 2) {
    sel.rect.right = static_cast<int16_t>(x);
    // The start keeps its exact frame here; the length is counted in whole columns from the left
    // edge.
    KeepSelectionInBuffer(sel.startFrame, int64_t{s.framesPerColumn} * (x - a));
  } else {
    sel.rect.left = static_cast<int16_t>(x);
    KeepSelectionInBuffer(FrameAt(x), int64_t{s.framesPerColumn} * (b - x));
  }
  s.cursorColumn = a - left;
  s.cursor = static_cast<int32_t>(std::clamp<int64_t>(FrameAt(a), 0, std::max(gSampleFrames - 1, 0)));
  sel.exists = 1;
  GiveZoneRegion(gSampleEditorZone, sel.startFrame, sel.lengthFrames, ZoneVoices::kTakeFields);
  // Recomputes the selection's rectangle from the clamped frames, so the edge set from the pointer
  // above is provisional.
  DrawSampleWaveform();
}
