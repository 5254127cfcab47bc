// The Status window's geometry and range.
#include "ui/sample/StatusRange.h"

#include <algorithm>

#include "data/records/PresetRecord.h"
#include "data/samples/SampleBufferFlags.h"
#include "data/samples/SampleBufferSize.h"
#include "data/samples/StatusScale.h"
#include "data/setup/PresetStore.h"
#include "ui/sample/StatusPanes.h"

// Keeps the selected range of the buffer and its mapping to window columns. The strip spans the
// whole buffer, while the view spans only the range, so a new range changes the view's start and
// scale but not the strip's scale. ComputeStatusGeometry must run first, after the pane rectangles
// are cached, because the other functions divide by or scale with its widths.
StatusGeometry gStatusGeometry;
int16_t gStatusRangeMarker[2];

namespace {

int16_t Width(const Rect& r) { return static_cast<int16_t>(r.right - r.left); }
int16_t Height(const Rect& r) { return static_cast<int16_t>(r.bottom - r.top); }

// The range's marker columns for a start and length: start / strip frames per pixel from the
// strip's left, then length / strip frames per pixel on from there, in exact integer steps and
// clamped to the strip.
void SetStatusRangeMarker(int32_t start, int32_t length) {
  const StatusGeometry& g = gStatusGeometry;
  // At least 1, so an empty buffer does not divide by zero below.
  const int64_t frames = std::max<int64_t>(1, gSampleFrames);
  // 64-bit, as frames times width can pass 32 bits. With a strip of 583 columns from 15 and 583000
  // frames, start 58300 gives 15 + 58 = 73, and length 116600 gives 73 + 116 = 189.
  const int64_t left = g.stripLeft + std::clamp<int64_t>(start, 0, frames) * g.stripWidth / frames;
  const int64_t right = left + std::clamp<int64_t>(length, 0, frames) * g.stripWidth / frames;
  const int64_t last = g.stripLeft + g.stripWidth;
  gStatusRangeMarker[0] = static_cast<int16_t>(std::min(left, last));
  gStatusRangeMarker[1] = static_cast<int16_t>(std::min(right, last));
}

}  // namespace

float ViewFramesPerPixel(int32_t length) {
  const int32_t width = std::max<int32_t>(1, gStatusGeometry.viewWidth);
  // Whole frames per column: 100000 frames over 583 columns give 171, while 400 frames give 0,
  // raised to 1.
  return static_cast<float>(std::max<int32_t>(1, length / width));
}

void ComputeStatusGeometry() {
  StatusGeometry& g = gStatusGeometry;
  g.view = gStatusRects.view;
  g.viewWidth = Width(g.view);
  g.viewHeight = Height(g.view);
  g.viewLeft = g.view.left;
  g.viewBottom = static_cast<int16_t>(g.view.bottom - 1);
  g.strip = gStatusRects.strip;
  g.stripWidth = Width(g.strip);
  g.stripHeight = Height(g.strip);
  g.stripLeft = g.strip.left;
  g.stripBottom = static_cast<int16_t>(g.strip.bottom - 1);
  gStatusStripWidth = g.stripWidth;
  gStatusViewWidth = g.viewWidth;
  const int32_t frames = std::max<int32_t>(0, gSampleFrames);
  gStatusRangeStart = 0;
  gStatusRangeLength = frames;
  gStatusViewStart = 0;
  // Fractional, unlike the view's scale, and 0 for an empty buffer; the 1.0 only avoids dividing
  // by a zero width.
  gStatusStripFramesPerPixel =
      g.stripWidth > 0 ? static_cast<float>(frames) / static_cast<float>(g.stripWidth) : 1.0f;
  gStatusRangeMarker[0] = g.stripLeft;
  gStatusRangeMarker[1] = static_cast<int16_t>(g.stripLeft + g.stripWidth);
  // Needs the viewWidth stored above, which ViewFramesPerPixel reads from gStatusGeometry.
  gStatusViewFramesPerPixel = ViewFramesPerPixel(frames);
  gRedrawBufferOverview.store(1, std::memory_order_release);
}

void ShowStatusRangeMarker() {
  gStatusViewStart = gStatusRangeStart;
  SetStatusRangeMarker(gStatusRangeStart, gStatusRangeLength);
  gStatusViewFramesPerPixel = ViewFramesPerPixel(gStatusRangeLength);
}

void ShowPresetRegionOnStatus() {
  const int32_t frames = std::max<int32_t>(0, gSampleFrames);
  int32_t start = gCurrentPreset.sampleRegionStart;
  int32_t length = gCurrentPreset.sampleRegionLength;
  // Replaced before the clamp, so a stored start is ignored when the length is 0.
  if (length == 0) {
    start = 0;
    length = frames;
  }
  ClampSampleRegion(start, length, frames);
  gStatusRangeStart = start;
  gStatusRangeLength = length;
  ShowStatusRangeMarker();
}
