// The view's limits, its columns and the overview marker.
#include "ui/sample/SampleView.h"

#include <algorithm>

#include "data/samples/SampleBufferSize.h"
#include "data/samples/SampleEditorState.h"
#include "ui/sample/SampleEditorPanes.h"

namespace {

// Keeps the view, cursor and selection in gSampleEditorState inside the buffer, and derives the
// frames per column and the overview marker from the view. Starts are clamped before lengths,
// because a length is limited by what is left after its start. Nothing here draws.
int32_t ClampStart(int32_t start) { return std::clamp(start, 0, std::max(gSampleFrames, 0)); }
int32_t ClampLength(int32_t start, int32_t length) { return std::clamp(length, 0, std::max(gSampleFrames - start, 0)); }

}  // namespace

void ClampSampleViewToBuffer() {
  SampleEditorState& s = gSampleEditorState;
  s.viewStart = ClampStart(s.viewStart);
  s.drawnViewStart = ClampStart(s.drawnViewStart);
  s.viewLength = ClampLength(s.viewStart, s.viewLength);
  s.cursor = ClampStart(s.cursor);
  s.selection.startFrame = ClampStart(s.selection.startFrame);
  s.selection.lengthFrames = ClampLength(s.selection.startFrame, s.selection.lengthFrames);
}

int32_t FramesPerColumn(int64_t length, int32_t columns) {
  if (columns <= 0) return 1;
  // 1000 frames on 300 columns give 3, and 100 frames give 1 rather than 0, so callers can divide
  // by the result.
  return static_cast<int32_t>(std::max<int64_t>(length / columns, 1));
}

void SetSampleViewStart(int32_t frame) {
  gSampleEditorState.viewStart = frame;
  gSampleEditorState.drawnViewStart = frame;
}

int32_t SampleStripWidth() {
  const Rect strip = SampleEditorPaneRect(kOverviewPane);
  return strip.right - strip.left;
}

void UpdateOverviewMarker() {
  SampleEditorState& s = gSampleEditorState;
  const Rect strip = SampleEditorPaneRect(kOverviewPane);
  const int64_t width = strip.right - strip.left;
  // At least 1, so an empty buffer does not divide by zero below.
  const int64_t frames = std::max(gSampleFrames, 1);
  // On a strip 400 wide with 100000 frames, a view starting at 25000 and 50000 long gives offset
  // 100 and extent 200.
  const int64_t offset = std::clamp<int64_t>(width * s.viewStart / frames, 0, width);
  const int64_t extent = std::clamp<int64_t>(width * s.viewLength / frames, 0, width - offset);
  s.markerOffset = static_cast<int32_t>(offset);
  s.overviewMarker = MakeRect(static_cast<int16_t>(strip.left + offset), strip.top,
                              static_cast<int16_t>(strip.left + offset + extent), strip.bottom);
}
