// DrawSampleOverview and its columns.
#include "ui/sample/SampleOverview.h"

#include <algorithm>

#include "data/samples/SampleBufferSize.h"
#include "data/samples/SampleEditorState.h"
#include "engine/memory/AudioMemory.h"
#include "platform/ui/drawing/Drawing.h"
#include "ui/sample/SampleEditorPanes.h"

namespace {

// Draws the whole Sample Buffer into the overview pane by taking one left sample for each pixel
// column, without averaging or searching for peaks. Both full redraws paint the background first
// and then go through DrawOverviewColumn, which a drag can also call to recolour a single column.
// Columns are computed afresh from the pane's rectangle and gSampleFrames, and the red range comes
// from the marker in gSampleEditorState.
constexpr int32_t kLeastMarkerWidth = 8;

void DrawBackground(const Rect& strip) {
  PenNormal();
  RGBForeColor(kSampleWaveColour);
  PaintRect(strip);
  RGBForeColor(kSampleBlack);
  FrameRect(strip);
}

}  // namespace

int32_t OverviewColumns() {
  const Rect strip = SampleEditorPaneRect(kOverviewPane);
  return std::clamp(strip.right - strip.left - 1, 1, kSampleColumns);
}

void DrawOverviewColumn(int32_t j, const RGBColor& colour) {
  const Rect strip = SampleEditorPaneRect(kOverviewPane);
  const int32_t columns = OverviewColumns();
  if (j < 0 || j >= columns || gSampleBuffer == nullptr) return;
  // Whole frames per column, the remainder dropped: 100,000 frames over 300 columns give 333, so
  // the last column reads frame 99,567.
  const int64_t framesPerColumn = gSampleFrames / columns;
  const int64_t frame = j * framesPerColumn;
  if (frame >= gSampleFrames) return;
  const int32_t half = std::max((strip.bottom - strip.top) / 2, 1);
  // A half height of 40 gives a divisor of 819, and a sample of 32,767 becomes 40 pixels. The
  // minimum of 1 above prevents a division by zero.
  const int32_t divisor = 32768 / half;
  const int16_t y = static_cast<int16_t>(strip.top + half);
  const int16_t x = static_cast<int16_t>(strip.left + j);
  const int16_t height = static_cast<int16_t>(gSampleBuffer[2 * frame] / divisor);
  RGBForeColor(colour);
  MoveTo(x, y);
  if (height == 0) Line(1, 0);
  else Line(0, static_cast<int16_t>(-height));
}

void DrawOverviewInBlack() {
  DrawBackground(SampleEditorPaneRect(kOverviewPane));
  const int32_t columns = OverviewColumns();
  for (int32_t j = 0; j < columns; ++j) DrawOverviewColumn(j, kSampleBlack);
  RGBForeColor(kSampleBlack);
}

void DrawSampleOverview() {
  const SampleEditorState& s = gSampleEditorState;
  const Rect strip = SampleEditorPaneRect(kOverviewPane);
  DrawBackground(strip);
  const int32_t columns = OverviewColumns();
  // A marker only 3 pixels wide at offset 50 still shows columns 50 to 57 in red.
  const int32_t redEnd = std::max(s.overviewMarker.right - strip.left, s.markerOffset + kLeastMarkerWidth);
  for (int32_t j = 0; j < columns; ++j)
    DrawOverviewColumn(j, j >= s.markerOffset && j < redEnd ? kSampleRed : kSampleBlack);
  RGBForeColor(kSampleBlack);
}
