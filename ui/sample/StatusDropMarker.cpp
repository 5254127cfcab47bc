// ShowStatusDropMarker and ClearStatusDropMarker.
#include "ui/sample/StatusDropMarker.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "data/samples/SampleBufferSize.h"
#include "data/samples/StatusScale.h"
#include "data/setup/Preferences.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Pictures.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/drawing/Text.h"
#include "ui/sample/BufferOverview.h"
#include "ui/sample/StatusColours.h"
#include "ui/sample/StatusPanes.h"
#include "ui/sample/StatusRange.h"

namespace {

// Shows the frame under a dragged file in a small box below the view, using the view's start and
// scale to turn a window column into a frame. ShowStatusDropMarker restores the background where
// the previous box stood, draws the new box and keeps it in gLastBox, so ClearStatusDropMarker
// needs no column. gStatusGeometry must be filled by ComputeStatusGeometry first.
constexpr int kBoxWidth = 32;
constexpr double kFramesPerSecond = 44100.0;

Rect gLastBox;  // empty: no box drawn

// The box for column `x`, kept under the view.
Rect BoxAt(int16_t x) {
  const StatusGeometry& g = gStatusGeometry;
  // The inner max keeps the upper bound from falling below viewLeft in a view narrower than the
  // box, since std::clamp needs ordered bounds.
  const int left = std::clamp<int>(x, g.viewLeft, std::max<int>(g.viewLeft, g.viewLeft + g.viewWidth - kBoxWidth));
  return MakeRect(left, g.viewBottom + 2, left + kBoxWidth, g.viewBottom + 13);
}

// The background picture under a box, and the readouts it may have covered.
void Repaint(const Rect& box) {
  if (box.right <= box.left) return;
  RgnHandle clip = NewRgn();
  GetClip(clip);
  ClipRect(box);
  DrawPicture(kStatusBackgroundPicture, MakeRect(0, 0, kStatusWindowWidth, kStatusWindowHeight));
  SetClip(clip);
  DisposeRgn(clip);
  // Runs once the old clip is back; under the box's clip the readouts would be cut to the box.
  DrawStatusRangeReadouts();
}

}  // namespace

int64_t DropMarkerFrame(int16_t x) {
  const StatusGeometry& g = gStatusGeometry;
  const double column = std::clamp<int>(x, g.viewLeft, g.viewLeft + g.viewWidth) - g.viewLeft;
  // With 100 frames per pixel, a view start of 5000 and viewLeft 15, column 115 gives 100 * 100 +
  // 5000 = 15000.
  const double frame = static_cast<double>(gStatusViewFramesPerPixel) * column + gStatusViewStart;
  return static_cast<int64_t>(std::clamp(frame, 0.0, static_cast<double>(std::max(gSampleFrames, 0))));
}

void ShowStatusDropMarker(int16_t x, int16_t previousX) {
  RGBColor saved;
  GetForeColor(&saved);
  Repaint(BoxAt(previousX));
  // Cut to whole units in both formats: frame 15000 gives 14, shown as "14" or as 14336 / 44100 =
  // "0.325".
  const int64_t units = DropMarkerFrame(x) / 1024;
  char text[32];
  if (gPreferences.showLengthInKSamples != 0)
    std::snprintf(text, sizeof text, "%" PRId64, units);
  else
    std::snprintf(text, sizeof text, "%4.3f", static_cast<double>(units) * 1024.0 / kFramesPerSecond);
  const Rect box = BoxAt(x);
  PenNormal();
  RGBForeColor(kStatusBlack);
  TextFont(kHelveticaFont);
  TextSize(9);
  TextFace(0);
  TextBox(text, box, kTextCentre);
  FrameRect(box);
  gLastBox = box;
  RGBForeColor(saved);
}

void ClearStatusDropMarker() {
  Repaint(gLastBox);
  gLastBox = Rect{};
}
