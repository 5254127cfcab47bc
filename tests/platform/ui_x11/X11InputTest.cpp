// Real X input through xdotool on Xvfb: what the offscreen suite cannot show.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTest>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/ui/events/CapsLock.h"
#include "platform/ui/windows/Desktop.h"
#include "platform/ui/events/Events.h"
#include "platform/ui/events/MouseTracking.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/windows/QtDesktop.h"
#include "platform/Clock.h"
#include "platform/ui/windows/Windows.h"

namespace {

// Waiting for the X server is bounded in real time; nothing sleeps.
constexpr uint64_t kBoundUs = 5000000;

// Each test gets a fresh 800 by 600 desktop holding one shown window whose content spans 100 to
// 400 across and 100 to 300 down. A test sends input with Xdotool, then takes the resulting events
// through WaitFor or polls the button, pointer or Caps Lock state. Xdotool returning says nothing
// about the program having seen the input, so each step is followed by a bounded wait.
class X11InputTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(OpenDesktop(800, 600));
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    // The first test compares raw screen coordinates with the desktop's size, which needs the
    // window at the screen's origin.
    gDesktop.window->move(0, 0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(gDesktop.window));
    WindowDefinition definition;
    definition.title = "Input";
    definition.content = MakeRect(100, 100, 400, 300);
    window_ = NewWindow(definition);
    ShowWindow(window_);
    // Takes out what opening and showing the window queued, so that a test starts from its own
    // input.
    Drain();
  }

  void TearDown() override { CloseDesktop(); }

  // A desktop point on the X screen.
  static std::string Screen(int h, int v) {
    const QPoint p = gDesktop.window->mapToGlobal(QPoint(h, v));
    return std::to_string(p.x()) + " " + std::to_string(p.y());
  }

  static void Xdotool(const std::string& arguments) {
    // A fatal failure here leaves only this helper; the calling test runs on to its next check.
    ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
  }

  // Takes events until one of the wanted kind arrives or the bound passes.
  static bool WaitFor(uint16_t what, EventRecord& event, std::vector<uint16_t>* seen = nullptr) {
    // The deadline covers the whole wait, however many other events arrive meanwhile.
    const uint64_t end = Microseconds() + kBoundUs;
    while (Microseconds() < end) {
      if (!WaitNextEvent(event, 6)) continue;
      // Update events are answered with an empty update and never reach `seen`, so a test can
      // check the exact order of the input events.
      if (event.what == kUpdateEvent) {
        BeginUpdate(static_cast<WindowRef>(event.message));
        EndUpdate(static_cast<WindowRef>(event.message));
        continue;
      }
      // Recorded before the comparison, so the wanted event is itself the last entry. Events of
      // other kinds are dropped, so waits must follow the order of arrival.
      if (seen != nullptr) seen->push_back(event.what);
      if (event.what == what) return true;
    }
    return false;
  }

  // Ends at the first call that yields no event; everything taken is discarded.
  static void Drain() {
    EventRecord event;
    while (WaitNextEvent(event, 2)) {
      if (event.what == kUpdateEvent) {
        BeginUpdate(static_cast<WindowRef>(event.message));
        EndUpdate(static_cast<WindowRef>(event.message));
      }
    }
  }

  WindowRef window_ = kNoWindow;
};

TEST_F(X11InputTest, TheImplicitGrabKeepsReportingOutsideTheWindowUntilTheRelease) {
  // The point (200, 200) lies inside the window's content. The move and the press share one
  // xdotool call, so the press cannot precede the move.
  Xdotool("mousemove " + Screen(200, 200) + " mousedown 1");
  EventRecord down;
  ASSERT_TRUE(WaitFor(kMouseDown, down));
  WindowRef hit = kNoWindow;
  EXPECT_EQ(FindWindow(down.where, &hit), kInContent);
  EXPECT_EQ(hit, window_);

  // These are screen coordinates, past both the right and the bottom edge of the desktop window.
  Xdotool("mousemove 1200 1000");
  bool sawOutside = false;
  const uint64_t end = Microseconds() + kBoundUs;
  // The loop takes no events itself. It ends on an outside position, on a button seen as released,
  // or at the bound.
  while (StillDown() && Microseconds() < end) {
    const Point p = GetGlobalMouse();
    if (p.h > 800 && p.v > 600) {
      sawOutside = true;
      break;
    }
  }
  EXPECT_TRUE(sawOutside) << "moves outside the desktop window were not reported";
  Xdotool("mouseup 1");
  const uint64_t end2 = Microseconds() + kBoundUs;
  while (StillDown() && Microseconds() < end2) {
  }
  EXPECT_FALSE(StillDown());
  EventRecord up;
  // The mouse-up must still be obtainable after StillDown has turned false, and it must carry the
  // outside position.
  ASSERT_TRUE(WaitFor(kMouseUp, up));
  EXPECT_GT(up.where.h, 800);
  EXPECT_GT(up.where.v, 600);
}

TEST_F(X11InputTest, AHeldKeyRepeatsAsAutoKeysAndEndsWithOneKeyUp) {
  Xdotool("mousemove " + Screen(200, 200));
  Xdotool("keydown a");
  std::vector<uint16_t> seen;
  EventRecord event;
  ASSERT_TRUE(WaitFor(kKeyDown, event, &seen));
  EXPECT_EQ(event.message & kCharCodeMask, 'a');
  ASSERT_TRUE(WaitFor(kAutoKey, event, &seen)) << "the X server's repeat never came";
  // A second auto-key shows that the repeat goes on and was not a single event.
  ASSERT_TRUE(WaitFor(kAutoKey, event, &seen));
  Xdotool("keyup a");
  ASSERT_TRUE(WaitFor(kKeyUp, event, &seen));
  Drain();
  EXPECT_EQ(seen.front(), kKeyDown);
  EXPECT_EQ(seen.back(), kKeyUp);
  // With two repeats, `seen` is down, auto, auto, up, and indices 1 and 2 are checked. X can
  // report a repeat as release and press pairs; a key-up passed on from such a pair would be
  // recorded here and fail.
  for (size_t i = 1; i + 1 < seen.size(); ++i) EXPECT_EQ(seen[i], kAutoKey) << "event " << i;
}

TEST_F(X11InputTest, CapsLockIsReadFromTheServerAndMakesUpperCase) {
  Xdotool("mousemove " + Screen(200, 200));
  // The lock belongs to the server and may already be on, so the test looks for a change from this
  // state and not for a fixed value.
  const bool before = CapsLockDown();
  Xdotool("key Caps_Lock");
  const uint64_t end = Microseconds() + kBoundUs;
  while (CapsLockDown() == before && Microseconds() < end) {
    EventRecord event;
    WaitNextEvent(event, 1);
  }
  ASSERT_NE(CapsLockDown(), before);
  const bool locked = CapsLockDown();
  Xdotool("key k");
  EventRecord event;
  ASSERT_TRUE(WaitFor(kKeyDown, event));
  EXPECT_EQ(event.message & kCharCodeMask, locked ? 'K' : 'k');
  EXPECT_EQ((event.modifiers & kCapsLockKey) != 0, locked);
  // A second press flips the lock back, since the server's state outlasts this desktop and would
  // reach later tests.
  Xdotool("key Caps_Lock");
  const uint64_t end2 = Microseconds() + kBoundUs;
  while (CapsLockDown() == locked && Microseconds() < end2) {
    EventRecord null;
    WaitNextEvent(null, 1);
  }
  EXPECT_EQ(CapsLockDown(), before);
}

}  // namespace
