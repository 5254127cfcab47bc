// The pad's tracking, blends and marker.
#include "ui/midi/MetaControlPad.h"

#include <algorithm>
#include <climits>

#include "app/windows/WindowRegistry.h"
#include "data/libraries/Libraries.h"
#include "data/libraries/MetaControlState.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/events/MouseTracking.h"
#include "ui/midi/MetaControlPanes.h"
#include "ui/midi/MetaControlSend.h"
#include "ui/setup/SetupText.h"

// Turns a point on the pad, from the mouse or from remote X/Y, into corner weights, has the
// current Snap Set blended with them, and moves a round marker there. The marker is painted in
// XOR, so painting the same oval again removes it; gPaintedMarker remembers the oval on screen and
// must match it exactly. gPadMarker keeps the position separately, so the marker can return after
// an update or while nothing is painted.
PadMarker gPadMarker;

namespace {

constexpr int16_t kMarkerSize = 20;
constexpr int16_t kMarkerHalf = kMarkerSize / 2;
constexpr double kRemoteSide = 127;
constexpr uint8_t kHighestRemote = 127;

// What is painted now, so that the XOR erase takes exactly it away; empty for nothing.
Rect gPaintedMarker{};

Rect Pad() { return PaneBounds(kMetaControlWindow, kMetaPadPane); }
bool WindowOpen() { return gWindows[kMetaControlWindow].open != 0; }

// The right and bottom edges count as outside, so neighbouring areas would not share a point.
bool InPad(Point p) {
  const Rect r = Pad();
  return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom;
}

void XorOval(const Rect& r) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  PenMode(kPatXor);
  PaintOval(r);
  PenNormal();
}

void EraseMarker() {
  if (WindowOpen()) {
    SetPort(gWindows[kMetaControlWindow].window);
    XorOval(gPaintedMarker);
  }
  // Forgotten even when the window is closed, since no oval is left on screen to remove.
  gPaintedMarker = Rect{};
}

// Painted only while the window shows; a closed window repaints it when it opens.
void PaintMarker(const Rect& r) {
  gPaintedMarker = Rect{};
  if (!WindowOpen()) return;
  SetPort(gWindows[kMetaControlWindow].window);
  XorOval(r);
  gPaintedMarker = r;
}

Rect MarkerAtOffset() {
  const Rect pad = Pad();
  const int left = pad.left + static_cast<int>(gPadMarker.offsetX);
  const int top = pad.top + static_cast<int>(gPadMarker.offsetY);
  return MakeRect(left, top, left + kMarkerSize, top + kMarkerSize);
}

int16_t Held(int value, int16_t low, int16_t high) { return static_cast<int16_t>(std::clamp<int>(value, low, high)); }

}  // namespace

void InterpolateSnapSetByMouse(Point mouse) {
  const Rect pad = Pad();
  // The width alone serves as the side, so the pad has to stay square.
  const double side = pad.right - pad.left;
  double weights[kSnapSetCorners];
  CornerWeights(mouse.h - pad.left, mouse.v - pad.top, side, weights);
  BlendSnapSet(gSnapSets[gCurrentSnapSet], weights, BlendForm::kMouse);
}

void InterpolateSnapSetByMidi(uint8_t x, uint8_t y) {
  x = std::min(x, kHighestRemote);
  y = std::min(y, kHighestRemote);
  double weights[kSnapSetCorners];
  CornerWeights(x, y, kRemoteSide, weights);
  // With no snapshot in any corner nothing is blended, and the marker stays where it was.
  if (BlendSnapSet(gSnapSets[gCurrentSnapSet], weights, BlendForm::kRemote)) DrawPadMarker(x, y);
}

void TrackMetaControlPad(int16_t) {
  if (!WindowOpen()) return;
  MouseWait wait = MouseWait::kMoved;
  do {
    // In a do-while loop, continue jumps to the condition, so the next wait still runs and a
    // release still ends the loop.
    if (wait == MouseWait::kTimedOut) continue;
    SetPort(gWindows[kMetaControlWindow].window);
    Point mouse;
    GetMouse(&mouse);
    if (mouse.h == gPadMarker.lastMouse.h && mouse.v == gPadMarker.lastMouse.v) continue;
    gPadMarker.lastMouse = mouse;
    const Rect pad = Pad();
    if (InPad(mouse)) {
      InterpolateSnapSetByMouse(mouse);
      gPadMarker.offsetX = static_cast<float>(mouse.h - pad.left - kMarkerHalf);
      gPadMarker.offsetY = static_cast<float>(mouse.v - pad.top - kMarkerHalf);
    } else {
      gPadMarker.offsetX = -1;
    }
    MovePadMarker(mouse);
  } while ((wait = WaitForMouseMoveOrRelease(UINT32_MAX / 2)) != MouseWait::kReleased);
}

// Each edge is held separately, so the oval flattens against the border. With a right edge of 379,
// a pointer at 500 gives 379 for both sides: an empty rectangle, which XorOval skips.
void MovePadMarker(Point mouse) {
  const Rect pad = Pad();
  EraseMarker();
  PaintMarker(MakeRect(Held(mouse.h - kMarkerHalf, pad.left, pad.right), Held(mouse.v - kMarkerHalf, pad.top, pad.bottom),
                       Held(mouse.h + kMarkerHalf, pad.left, pad.right), Held(mouse.v + kMarkerHalf, pad.top, pad.bottom)));
  gPadMarker.centre = mouse;
}

void DrawPadMarker(uint8_t x, uint8_t y) {
  const Rect pad = Pad();
  // The marker's own size is taken off so that it stays inside at full scale. On a pad 340 wide
  // the scale is 320 / 127, and x = 64 gives an offset of 161 after truncation.
  const float scale = static_cast<float>(pad.right - pad.left - kMarkerSize) / 127.0F;
  EraseMarker();
  gPadMarker.offsetX = x * scale;
  gPadMarker.offsetY = y * scale;
  const Rect r = MarkerAtOffset();
  PaintMarker(r);
  // Point takes the vertical coordinate first.
  gPadMarker.centre = Point{static_cast<int16_t>(r.top + kMarkerHalf), static_cast<int16_t>(r.left + kMarkerHalf)};
}

void RedrawPadMarker() {
  // The update has already wiped the old oval. Keeping its rectangle would make the next erase
  // paint an oval instead of removing one.
  gPaintedMarker = Rect{};
  if (gPadMarker.offsetX < 0) return;
  PaintMarker(MarkerAtOffset());
}
