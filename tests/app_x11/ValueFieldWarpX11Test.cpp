// A number field dragged with the real X pointer under Xvfb: xdotool presses, drags out of the
// field and to the bottom edge of the usable screen, where the field moves the real pointer
// back to the press point and the value goes on from there without a jump.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/fields/NumberFields.h"
#include "app/fields/ValueFieldPress.h"
#include "app/windows/WindowRegistry.h"
#include "platform/Clock.h"
#include "platform/ui/drawing/Cursors.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/drawing/Regions.h"
#include "platform/ui/events/Events.h"
#include "platform/ui/events/MouseTracking.h"
#include "platform/ui/events/PeriodicTask.h"
#include "platform/ui/windows/Desktop.h"
#include "platform/ui/windows/Windows.h"
#include "tests/app_x11/XScreen.h"

namespace {

constexpr int kDeadlineMs = 10000;

// What the field's loops see, published by the periodic task for the xdotool thread.
std::atomic<int> gSeenV{0};
std::atomic<int> gSeenCursor{0};
std::atomic<bool> gSeenHidden{false};

void Publish() {
  gSeenV = GetGlobalMouse().v;
  gSeenCursor = CurrentCursorId();
  gSeenHidden = CursorHidden();
}

// The real pointer's screen position.
ScreenPoint RealPointer() {
  ScreenPoint p{-1, -1};
  FILE* out = popen("xdotool getmouselocation", "r");
  if (out == nullptr) return p;
  if (std::fscanf(out, "x:%d y:%d", &p.x, &p.y) != 2) p = ScreenPoint{-1, -1};
  pclose(out);
  return p;
}

std::string Move(ScreenPoint p) {
  return "mousemove " + std::to_string(p.x) + " " + std::to_string(p.y);
}

TEST(ValueFieldWarpX11, ADragPastTheBottomEdgeWarpsTheRealPointerBackWithoutAJump) {
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  ASSERT_TRUE(OpenDesktop(1024, 768));
  WindowDefinition definition;
  definition.title = "Field";
  definition.content = MakeRect(100, 100, 400, 300);
  const WindowRef w = NewWindow(definition);
  ShowWindow(w);
  Pane pane{};
  pane.area = NewRgn();
  RectRgn(pane.area, Rect{40, 50, 60, 150});
  pane.textSize = 12;
  pane.font = 21;
  Pane* panes[1] = {&pane};
  PaneClickHandler handlers[1] = {nullptr};
  gWindows[0] = WindowSlot{};
  gWindows[0].window = w;
  gWindows[0].open = 1;
  gWindows[0].paneCount = 1;
  gWindows[0].panes = panes;
  gWindows[0].handlers = handlers;
  gScreenLimits = ScreenLimits();
  RegisterStepCursors();
  InstallPeriodicTask(Publish, 5000);

  // Global points: the desktop window's own coordinates, found on the screen by its title.
  const Point p0{144, 200};
  const int16_t edgeV = static_cast<int16_t>(gScreenLimits.bottom - 2);
  ScreenPoint press, above, edge, end;

  std::atomic<bool> warpedToP0{false};
  std::atomic<bool> steps{true};
  std::thread driver([&] {
    XScreen screen;
    steps = screen.Open() && screen.WaitForWindow("Vorn X", kDeadlineMs);
    const ScreenPoint o = screen.Origin();
    const auto screenOf = [o](int16_t v, int16_t h) { return ScreenPoint{o.x + h, o.y + v}; };
    press = screenOf(p0.v, p0.h);
    above = screenOf(static_cast<int16_t>(p0.v - 20), p0.h);
    edge = screenOf(edgeV, p0.h);
    end = screenOf(static_cast<int16_t>(p0.v - 10), p0.h);
    steps = steps && edge.y < 1024;
    steps = steps && Xdotool(Move(press)) && Xdotool("mousedown 1");
    steps = steps && WaitUntil([] { return gSeenCursor == 128; }, kDeadlineMs);
    steps = steps && Xdotool(Move(above)) && WaitUntil([] { return gSeenHidden.load(); }, kDeadlineMs);
    steps = steps && WaitUntil([&] { return gSeenV == p0.v - 20; }, kDeadlineMs);
    steps = steps && Xdotool(Move(edge));
    // The field moves the real pointer back to the press point.
    warpedToP0 = steps && WaitUntil([&] {
                   const ScreenPoint real = RealPointer();
                   return real.x == press.x && real.y == press.y && gSeenV == p0.v;
                 }, kDeadlineMs);
    steps = steps && Xdotool(Move(end)) && WaitUntil([&] { return gSeenV == p0.v - 10; }, kDeadlineMs);
    Xdotool("mouseup 1");
  });

  EventRecord down;
  bool pressed = false;
  const uint32_t giveUp = TickCount() + 60 * kDeadlineMs / 1000;
  while (!pressed && TickCount() < giveUp) {
    if (!WaitNextEvent(down, 6)) continue;
    if (down.what == kUpdateEvent) {
      BeginUpdate(static_cast<WindowRef>(down.message));
      EndUpdate(static_cast<WindowRef>(down.message));
    }
    pressed = down.what == kMouseDown;
  }
  if (pressed) {
    gClickPoint = down.where;
    EditIntPane(0, 0, -100000, 100000, 1);
  }
  driver.join();
  ASSERT_TRUE(pressed);
  EXPECT_TRUE(steps.load());
  EXPECT_TRUE(warpedToP0.load());
  // One step at once, 20 up, down to the edge, then 10 up from the press point.
  EXPECT_EQ(pane.value, 1 + 20 - (edgeV - (p0.v - 20)) + 10);
  const ScreenPoint last = RealPointer();
  EXPECT_EQ(last.x, press.x);
  EXPECT_EQ(last.y, press.y) << "the pointer ends where the press began";
  EXPECT_FALSE(CursorHidden());

  RemovePeriodicTask();
  gWindows[0] = WindowSlot{};
  DisposeRgn(pane.area);
  CloseDesktop();
}

}  // namespace
