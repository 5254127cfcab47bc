// DragStatusRange.
#include "ui/sample/StatusRangeDrag.h"

#include <algorithm>
#include <atomic>

#include "app/windows/WindowRegistry.h"
#include "data/samples/StatusScale.h"
#include "data/setup/PresetStore.h"
#include "data/setup/SetupChanged.h"
#include "platform/ui/drawing/Cursors.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/events/MouseTracking.h"
#include "ui/sample/BufferOverview.h"
#include "ui/sample/StatusRange.h"

namespace {

// Lets the user drag out a new range on the strip. DragStatusRange waits for horizontal movement,
// fixes the press column as the anchor and calls FollowTo as the pointer changes column; FollowTo
// redraws only the crossed columns and updates marker, range and readouts. Pointer columns are
// clamped to the strip here, so a drag may leave it. The view is rescaled and redrawn only after
// release.
int StripColumnOf(int16_t h) {
  const StatusGeometry& g = gStatusGeometry;
  return std::clamp<int>(h, g.stripLeft, g.stripLeft + g.stripWidth);
}

int MouseColumn() {
  Point p;
  GetMouse(&p);
  return StripColumnOf(p.h);
}

// The range between the anchor and the column `x`: redraws the columns the move crossed, sets
// the marker, the range and its readouts.
void FollowTo(int anchor, int previous, int x) {
  const int left = std::min(anchor, x);
  const int right = std::max(anchor, x);
  const int from = std::min(previous, x);
  const int to = std::max(previous, x);
  // Crossed columns outside the new range are unmarked, those inside marked. With anchor 100, a
  // move from 80 to 120 unmarks 80 to 100 and marks 100 to 120; the middle call gets the empty
  // span 120 to 120.
  DrawStripColumns(from, std::min(to, left), false);
  DrawStripColumns(std::max(from, right), to, false);
  DrawStripColumns(std::max(from, left), std::min(to, right), true);
  gStatusRangeMarker[0] = static_cast<int16_t>(left);
  gStatusRangeMarker[1] = static_cast<int16_t>(right);
  const double perPixel = gStatusStripFramesPerPixel;
  // At 1000 frames per column and stripLeft 15, columns 73 to 189 give start 58000 and length
  // 116000.
  gStatusRangeLength = static_cast<int32_t>(perPixel * (right - left));
  gStatusRangeStart = static_cast<int32_t>(perPixel * (left - gStatusGeometry.stripLeft));
  DrawStatusRangeReadouts();
}

}  // namespace

void DragStatusRange(int16_t) {
  RGBColor saved;
  GetForeColor(&saved);
  // The drag starts where the button went down, however far the pointer has gone since.
  Point press = gClickPoint;
  GlobalToLocal(&press);
  HideCursor();
  Point p = press;
  while (StillDown()) {
    GetMouse(&p);
    if (p.h != press.h) break;
  }
  GetMouse(&p);
  // A click without horizontal movement leaves the range alone; the cursor still has to be shown
  // again.
  if (p.h == press.h) {
    ShowCursor();
    return;
  }
  const int anchor = StripColumnOf(press.h);
  // Column 0 lies left of the strip, so the strip is redrawn with nothing marked and FollowTo can
  // build on that.
  gStatusRangeMarker[0] = 0;
  gStatusRangeMarker[1] = 0;
  RedrawBufferStrip();
  int previous = anchor;
  do {
    const int x = MouseColumn();
    if (x != previous) {
      FollowTo(anchor, previous, x);
      previous = x;
    }
  } while (StillDown());
  // Takes the column at release. It also sets the marker and range when the loop saw no column
  // change, as when press and pointer both clamp to the same edge.
  FollowTo(anchor, previous, MouseColumn());
  gPresetModified.store(1, std::memory_order_release);
  gStatusViewStart = gStatusRangeStart;
  gStatusViewFramesPerPixel = ViewFramesPerPixel(gStatusRangeLength);
  DrawBufferOverview();
  RGBForeColor(saved);
  ShowCursor();
}
