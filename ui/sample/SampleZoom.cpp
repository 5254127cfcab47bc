// ZoomSampleView, TrackZoomControl and ZoomToSelection.
#include "ui/sample/SampleZoom.h"

#include <algorithm>
#include <cmath>

#include "app/drags/DragCursors.h"
#include "data/samples/SampleBufferSize.h"
#include "data/samples/SampleEditorState.h"
#include "data/samples/SampleSelection.h"
#include "platform/ui/drawing/Cursors.h"
#include "platform/ui/drawing/Pictures.h"
#include "platform/ui/events/MouseTracking.h"
#include "ui/sample/SampleAuditionFollow.h"
#include "ui/sample/SampleEditorPanes.h"
#include "ui/sample/SampleEditorWindow.h"
#include "ui/sample/SampleOverview.h"
#include "ui/sample/SampleView.h"
#include "ui/sample/SampleWaveform.h"

namespace {

// Changes which frames the Sample Editor shows, by steps while the zoom control is held or in one
// move to the selection. Each zoom step computes a new length and start from the cursor's place,
// keeps them inside the buffer and updates the overview marker; the caller redraws. The held
// control repeats steps until release, and only then does the audition follow.
constexpr int32_t kMaxStep = 20;
constexpr int16_t kZoomOutRows = 8;
constexpr uint32_t kZoomWaitTicks = 12;     // 0.2 s
constexpr uint32_t kReleaseWaitTicks = 1;   // about 0.02 s

void ShowZoomPart(const Rect& control, bool zoomIn) {
  DrawPicture(zoomIn ? kZoomInPressedPicture : kZoomOutPressedPicture, control);
  SetCursorById(static_cast<int16_t>(zoomIn ? kZoomInCursor : kZoomOutCursor));
}

}  // namespace

void ZoomSampleView(int32_t step) {
  SampleEditorState& s = gSampleEditorState;
  ClampSampleViewToBuffer();
  const int32_t frames = gSampleFrames;
  const Rect wave = SampleEditorPaneRect(kWaveformPane);
  // At least 1, because the cursor column is divided by it.
  const int32_t stripWidth = std::max(SampleStripWidth(), 1);
  step = std::clamp(step, -kMaxStep, kMaxStep);
  const float d = static_cast<float>(step) * (static_cast<float>(s.viewLength) / 100.0f) * 0.5f;
  // A waveform 800 pixels wide stops at 200 frames, or at the whole buffer if that is shorter.
  const int32_t least = std::min((wave.right - wave.left) / 4, frames);
  const float c = static_cast<float>(s.cursorColumn) / static_cast<float>(stripWidth);
  // A view of 10000 frames, step 20 and the cursor halfway give d = 1000 and n = 8000; the start
  // then moves on by 1000, so both sides lose the same.
  const double n = std::trunc(static_cast<double>(s.viewLength) - 4.0 * (1.0 - c) * d);
  int64_t start = s.viewStart;
  if (n < least) {
    s.viewLength = least;
  } else {
    s.viewLength = static_cast<int32_t>(std::min<double>(n, frames));
    if (n > static_cast<double>(frames) - static_cast<double>(s.viewStart))
      start = std::max<int64_t>(0, static_cast<int64_t>(std::trunc(static_cast<float>(s.viewStart) - d)));
  }
  start = static_cast<int64_t>(std::trunc(static_cast<float>(start) + 2.0f * c * d));
  // The length must be set first: it never exceeds the buffer, so the upper bound here cannot be
  // negative.
  SetSampleViewStart(static_cast<int32_t>(std::clamp<int64_t>(start, 0, frames - s.viewLength)));
  UpdateOverviewMarker();
}

void TrackZoomControl(int16_t pane) {
  OnSampleEditorPort([pane] {
    const Rect control = SampleEditorPaneRect(pane);
    const int16_t split = static_cast<int16_t>(control.bottom - kZoomOutRows);
    Point point = SampleEditorPressPoint();
    const int16_t press = point.v;
    bool zoomIn = point.v < split;
    ShowZoomPart(control, zoomIn);
    for (;;) {
      const int32_t pull = press - point.v;
      // The first step comes before any wait, so a plain click zooms by 1. Pulling up 7 pixels in
      // the upper part gives 7; pulling down there still gives 1, as the sign follows the part and
      // not the pull.
      ZoomSampleView(zoomIn ? std::clamp(pull, 1, kMaxStep) : std::clamp(pull, -kMaxStep, -1));
      RedrawSampleView();
      if (WaitForMouseMoveOrRelease(kZoomWaitTicks) == MouseWait::kReleased) break;
      GetMouse(&point);
      // Crossing the split while holding reverses the zoom, but the pull is still measured from
      // the original press.
      if ((point.v < split) != zoomIn) {
        zoomIn = !zoomIn;
        ShowZoomPart(control, zoomIn);
      }
    }
    AuditionFollowsView();
    DrawPicture(kZoomRestPicture, control);
    InitCursor();
    gSampleCursorState = 0;
    gSampleEditorState.playLineShown = 0;
  });
}

void ZoomToSelection(int16_t pane) {
  InvertSamplePane(pane);
  ClampSampleViewToBuffer();
  SampleEditorState& s = gSampleEditorState;
  const int32_t start = s.selection.startFrame;
  const int32_t length = s.selection.lengthFrames;
  SetSampleViewStart(start);
  s.viewLength = length;
  const Rect wave = SampleEditorPaneRect(kWaveformPane);
  s.framesPerColumn = FramesPerColumn(length, wave.right - wave.left);
  UpdateOverviewMarker();
  // Mouse moves also end the wait, so it repeats until the button is up; the waveform is redrawn
  // only afterwards.
  while (WaitForMouseMoveOrRelease(kReleaseWaitTicks) != MouseWait::kReleased) {
  }
  InvertSamplePane(pane);
  OnSampleEditorPort(RedrawSampleView);
}
