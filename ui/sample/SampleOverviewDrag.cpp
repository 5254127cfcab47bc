// TrackSampleOverview and SelectViewOnOverview.
#include "ui/sample/SampleOverviewDrag.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "app/drags/DragCursors.h"
#include "data/samples/SampleBufferSize.h"
#include "data/samples/SampleEditorState.h"
#include "engine/render/OutputMix.h"
#include "platform/ui/drawing/Cursors.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/events/Events.h"
#include "platform/ui/events/MouseTracking.h"
#include "ui/sample/SampleAuditionFollow.h"
#include "ui/sample/SampleEditorPanes.h"
#include "ui/sample/SampleEditorWindow.h"
#include "ui/sample/SampleEditorTick.h"
#include "ui/sample/SampleOverview.h"
#include "ui/sample/SampleView.h"
#include "ui/sample/SampleWaveform.h"
#include "ui/sample/SampleZoom.h"

namespace {

// Turns mouse gestures on the overview strip into a new view of the waveform. A plain drag polls
// the pointer and passes each position to DragStep, which scrolls or zooms, redraws and lets the
// audition follow. A Control-drag toggles columns in a local mark table and converts the first
// marked run into a view after the release. Both gestures change the view and marker in
// gSampleEditorState, and both run inside OnSampleEditorPort.
constexpr uint16_t kModifierKeys = kShiftKey | kCommandKey | kOptionKey | kControlKey | kCapsLockKey;
constexpr uint32_t kDragWaitTicks = 1;     // about 0.02 s
constexpr uint32_t kMarkWaitTicks = 12;    // 0.2 s
constexpr int32_t kLeastMarkerWidth = 8;
constexpr int32_t kMaxZoomStep = 3;

void ShowOutputMeters() {
  DrawSampleMeters(SampleMeterInput(gOutputPeaks[0].load(std::memory_order_acquire)),
                   SampleMeterInput(gOutputPeaks[1].load(std::memory_order_acquire)));
}

// One pass of the drag with the pointer at `p`; `grab` and `width` follow it.
void DragStep(Point p, int16_t& grab, int32_t& width) {
  SampleEditorState& s = gSampleEditorState;
  const Rect strip = SampleEditorPaneRect(kOverviewPane);
  if (p.v < strip.top || p.v >= strip.bottom) {
    // The distance outside the strip is the zoom step, limited to 3: 2 pixels above pass 2, 10
    // above pass 3, and 10 below pass -3.
    ZoomSampleView(p.v < strip.top ? std::min(strip.top - p.v, kMaxZoomStep) : std::max(strip.bottom - p.v, -kMaxZoomStep));
    RedrawSampleView();
    AuditionJumpsToView();
    // Zooming changes the marker's size, so the width kept for later scrolling is taken again.
    width = s.overviewMarker.right - s.overviewMarker.left;
    return;
  }
  // Outside the strip's sides grab stays as it was, so the whole distance is applied once the
  // pointer comes back in.
  if (p.h < strip.left || p.h >= strip.right || p.h == grab) return;
  const int32_t frames = gSampleFrames;
  const int32_t stripWidth = std::max(strip.right - strip.left, 1);
  // With 44,100 frames on a strip 300 pixels wide, a pixel stands for 147 frames and a move of 10
  // pixels scrolls by 1,470. The clamp that follows needs a viewLength no greater than the frame
  // count.
  const int64_t delta = static_cast<int64_t>(std::trunc(static_cast<float>(frames) / static_cast<float>(stripWidth) *
                                                        static_cast<float>(p.h - grab)));
  SetSampleViewStart(static_cast<int32_t>(std::clamp<int64_t>(s.viewStart + delta, 0, frames - s.viewLength)));
  UpdateOverviewMarker();
  // The width held by the drag replaces the right edge just computed, so the marker keeps its size
  // while it scrolls.
  s.overviewMarker.right = static_cast<int16_t>(s.overviewMarker.left + width);
  RedrawSampleView();
  AuditionJumpsToView();
  grab = p.h;
}

// Toggles the strip's columns between two pointer positions.
void ToggleColumns(int16_t from, int16_t to, uint8_t (&marks)[kSampleColumns]) {
  const Rect strip = SampleEditorPaneRect(kOverviewPane);
  const int32_t columns = OverviewColumns();
  // The range is half open: moving from column 10 to 13 toggles 10, 11 and 12, and moving back
  // toggles the same three off again. Clamping to the column count also keeps the index inside
  // marks.
  const int32_t first = std::clamp(std::min(from, to) - strip.left, 0, columns);
  const int32_t last = std::clamp(std::max(from, to) - strip.left, 0, columns);
  for (int32_t j = first; j < last; ++j) {
    marks[j] = marks[j] != 0 ? 0 : 1;
    DrawOverviewColumn(j, marks[j] != 0 ? kSampleRed : kSampleBlack);
  }
  RGBForeColor(kSampleBlack);
}

}  // namespace

void TrackSampleOverview(int16_t) {
  // Modifier bits outside the mask are ignored, but Control together with Shift is not an exact
  // match and scrolls.
  if ((static_cast<uint16_t>(gMouseDownModifiers) & kModifierKeys) == kControlKey) {
    SelectViewOnOverview();
    return;
  }
  OnSampleEditorPort([] {
    SampleEditorState& s = gSampleEditorState;
    SetCursorById(kCannotDropCursor);
    const Rect& marker = s.overviewMarker;
    Point p = SampleEditorPressPoint();
    const bool onMarker = p.h >= marker.left && p.h < std::max<int>(marker.right, marker.left + kLeastMarkerWidth);
    // A press beside the marker grabs its middle, so the first step centres it on the pointer: a
    // marker from 100 to 140 pressed at 200 moves by 80 pixels. A press on the marker has grab
    // equal to the pointer, so nothing moves yet.
    int16_t grab = onMarker ? p.h : static_cast<int16_t>(marker.left + (marker.right - marker.left) / 2);
    int32_t width = marker.right - marker.left;
    for (;;) {
      ShowOutputMeters();
      DragStep(p, grab, width);
      if (WaitForMouseMoveOrRelease(kDragWaitTicks) == MouseWait::kReleased) break;
      GetMouse(&p);
    }
    // The pointer's last way before the release, which the loop may not have met.
    GetMouse(&p);
    // A release above or below the strip is left out here, as it would zoom one more step.
    if (p.v >= SampleEditorPaneRect(kOverviewPane).top && p.v < SampleEditorPaneRect(kOverviewPane).bottom)
      DragStep(p, grab, width);
    AuditionJumpsToView();
    s.playLineShown = 0;
    InitCursor();
    gSampleCursorState = 0;
  });
}

void SelectViewOnOverview() {
  OnSampleEditorPort([] {
    SampleEditorState& s = gSampleEditorState;
    DrawOverviewInBlack();
    static uint8_t marks[kSampleColumns];
    // The table is static and still holds the marks of the previous gesture.
    std::fill(std::begin(marks), std::end(marks), uint8_t{0});
    Point p = SampleEditorPressPoint();
    int16_t previous = p.h;
    bool moved = false;
    while (WaitForMouseMoveOrRelease(kMarkWaitTicks) != MouseWait::kReleased) {
      GetMouse(&p);
      if (p.h == previous) continue;
      ToggleColumns(previous, p.h, marks);
      previous = p.h;
      moved = true;
    }
    GetMouse(&p);
    if (p.h != previous) {
      ToggleColumns(previous, p.h, marks);
      moved = true;
    }
    const int32_t columns = OverviewColumns();
    // A drag that went back over all its columns leaves no mark, so j equals columns and the old
    // view is simply drawn again.
    const int32_t j = static_cast<int32_t>(std::find(marks, marks + columns, uint8_t{1}) - marks);
    if (!moved || j >= columns) {
      DrawSampleOverview();
      return;
    }
    // k is one past the first run, and any later run is ignored.
    const int32_t k = static_cast<int32_t>(std::find(marks + j, marks + columns, uint8_t{0}) - marks);
    const Rect strip = SampleEditorPaneRect(kOverviewPane);
    s.markerOffset = j;
    s.overviewMarker = MakeRect(strip.left + j, strip.top, strip.left + k, strip.bottom);
    const int64_t frames = gSampleFrames;
    // With 100,000 frames, 250 columns and a run from 50 to 75, the view starts at 20,000 and is
    // 10,000 long. The 64-bit frame count keeps the products from overflowing.
    SetSampleViewStart(static_cast<int32_t>(j * frames / columns));
    s.viewLength = static_cast<int32_t>((k - j) * frames / columns);
    DrawSampleWaveform();
  });
}
