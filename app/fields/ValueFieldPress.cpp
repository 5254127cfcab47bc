// The press, step and drag of every value field, parameterised by its value's limits and step.
#include "app/fields/ValueFieldPress.h"

#include <algorithm>
#include <array>

#include "app/windows/WindowRegistry.h"
#include "data/setup/SetupChanged.h"
#include "platform/Clock.h"
#include "platform/ui/drawing/Cursors.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/events/MouseTracking.h"

int16_t gValueDragLastV = 0;

namespace {

constexpr uint32_t kStepIntervalTicks = 12;  // 0.2 s

// A 16 x 16 arrow head pointing up or down, black with a white rim, its hot spot in the middle.
void RegisterArrowCursor(int16_t id, bool up) {
  constexpr int kSize = 16;
  std::array<uint32_t, kSize * kSize> pixels{};
  for (int row = 2; row < 14; ++row) {
    const int depth = up ? row - 2 : 13 - row;  // 0 at the tip
    const int half = std::min(depth, 6);
    for (int col = 8 - half - 1; col <= 8 + half; ++col) {
      const bool rim = col == 8 - half - 1 || col == 8 + half || depth == 0 || row == 2 || row == 13;
      pixels[static_cast<size_t>(row * kSize + col)] = rim ? 0xFFFFFFFFu : 0xFF000000u;
    }
  }
  RegisterCursor(id, pixels.data(), kSize, kSize, 8, 8);
}

// Waits until `ticks` have passed since `start`, the button is released or a mouse event is
// queued, whichever comes first.
void WaitQuarterDoubleClick(uint32_t start, uint32_t ticks) {
  while (TickCount() - start < ticks && Button()) {
    if (WaitForMouseMoveOrRelease(ticks - (TickCount() - start)) == MouseWait::kReleased) return;
  }
}

double StepOnce(double value, double step, bool singlePrecision) {
  if (singlePrecision) return static_cast<double>(static_cast<float>(value) + static_cast<float>(step));
  return value + step;
}

}  // namespace

void RegisterStepCursors() {
  RegisterArrowCursor(kStepUpCursor, true);
  RegisterArrowCursor(kStepDownCursor, false);
}

double ClampFieldValue(double value, double min, double max) {
  return std::max(min, std::min(value, max));
}

bool PressValueField(const FieldSpot& spot, double* value, double min, double max, double step,
                     bool singlePrecision, const std::function<void(double)>& draw) {
  WaitQuarterDoubleClick(TickCount(), GetDblTime() / 4);
  if (!Button()) return false;

  const WindowRef previous = GetPort();
  SetPort(spot.port);
  const Rect& box = spot.box;
  const int16_t mid = static_cast<int16_t>(box.top + (box.bottom - box.top) / 2);
  const Point p0 = GetGlobalMouse();
  gValueDragLastV = p0.v;
  double v = *value;
  double drawn = v;

  // Stepping while the pointer stays in the field.
  bool released = false;
  for (;;) {
    Point local;
    GetMouse(&local);
    const bool across = local.h >= box.left && local.h < box.right;
    if (across && local.v >= box.top && local.v < mid) {
      SetCursorById(kStepUpCursor);
      if (v < max) v = std::min(StepOnce(v, step, singlePrecision), max);
    } else if (across && local.v >= mid && local.v < box.bottom) {
      SetCursorById(kStepDownCursor);
      if (v > min) v = std::max(StepOnce(v, -step, singlePrecision), min);
    } else {
      break;
    }
    draw(v);
    drawn = v;
    if (WaitForMouseMoveOrRelease(kStepIntervalTicks) == MouseWait::kReleased) {
      released = true;
      break;
    }
  }

  // The drag: one step per pixel, up increasing. At the top or near the bottom of the usable
  // screen the pointer goes back to the press point and the count goes on from there. Where
  // the pointer cannot be moved (Wayland), neither is the count reset: the next real position
  // would make the value jump, so the drag simply stops at the screen's edge.
  if (!released && Button()) {
    HideCursor();
    for (;;) {
      const int16_t pointerV = GetGlobalMouse().v;
      if (pointerV != gValueDragLastV) {
        const double pixels = static_cast<double>(pointerV) - gValueDragLastV;
        if (singlePrecision) {
          v = static_cast<double>(static_cast<float>(v) -
                                  static_cast<float>(step) * static_cast<float>(pixels));
        } else {
          v -= step * pixels;
        }
        gValueDragLastV = pointerV;
      }
      if ((pointerV >= gScreenLimits.bottom - 4 || pointerV <= gScreenLimits.top) &&
          PointerFollowsMoves()) {
        gValueDragLastV = p0.v;
        MoveCursorTo(p0);
      }
      v = ClampFieldValue(v, min, max);
      if (v != drawn) {
        draw(v);
        drawn = v;
      }
      if (WaitForMouseMoveOrRelease(UINT32_MAX / 2) == MouseWait::kReleased) break;
    }
  }

  v = ClampFieldValue(v, min, max);
  *value = v;
  draw(v);
  MoveCursorTo(p0);
  InitCursor();
  if (CursorHidden()) ShowCursor();
  gSetupChanged = 1;
  SetPort(previous);
  return true;
}
