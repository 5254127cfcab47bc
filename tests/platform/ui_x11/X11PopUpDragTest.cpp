// Real X input through xdotool on Xvfb: a pop-up chosen by press-drag-release and an outline
// dragged from one window to another.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <string>

#include "platform/ui/windows/Desktop.h"
#include "platform/ui/events/Events.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/events/MouseTracking.h"
#include "platform/ui/events/OutlineDrag.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/windows/QtDesktop.h"
#include "platform/ui/windows/Windows.h"
#include "platform/Clock.h"

namespace {

// Waiting for the X server is bounded in real time; nothing sleeps.
constexpr uint64_t kBoundUs = 5000000;

std::string ScreenPoint(QPoint global) { return std::to_string(global.x()) + " " + std::to_string(global.y()); }

std::string Screen(int h, int v) { return ScreenPoint(gDesktop.window->mapToGlobal(QPoint(h, v))); }

// Returns the outcome instead of asserting, so that the timer lambda and the drag callback can use
// it too.
bool Xdotool(const std::string& arguments) { return std::system(("xdotool " + arguments).c_str()) == 0; }

// The fixture opens only the desktop; each test opens its own windows with Open. Both tests press
// the real button, take the mouse-down, and then enter a call that tracks the pointer until the
// release. The remaining moves and the release must therefore be sent from code that runs inside
// that call.
class X11PopUpDragTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(OpenDesktop(800, 600));
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    gDesktop.window->move(0, 0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(gDesktop.window));
  }
  void TearDown() override { CloseDesktop(); }

  static WindowRef Open(int left, int top, int width, int height) {
    WindowDefinition definition;
    definition.title = "Drag";
    // Turns a size into edges: Open(450, 120, 300, 300) spans 450 to 750 across and 120 to 420
    // down.
    definition.content = MakeRect(left, top, left + width, top + height);
    const WindowRef w = NewWindow(definition);
    ShowWindow(w);
    return w;
  }

  static bool WaitForMouseDown(EventRecord& event) {
    const uint64_t end = Microseconds() + kBoundUs;
    while (Microseconds() < end) {
      // An empty call only leads back to the deadline check. Events that are neither updates nor
      // mouse-downs are dropped.
      if (!WaitNextEvent(event, 6)) continue;
      if (event.what == kUpdateEvent) {
        BeginUpdate(static_cast<WindowRef>(event.message));
        EndUpdate(static_cast<WindowRef>(event.message));
        continue;
      }
      if (event.what == kMouseDown) return true;
    }
    return false;
  }
};

TEST_F(X11PopUpDragTest, PressDragReleaseOnAPopUpPicksTheItemUnderThePointer) {
  const WindowRef w = Open(100, 100, 300, 200);
  ASSERT_NE(w, kNoWindow);
  ASSERT_TRUE(NewMenu(1642, "Patterns"));
  AppendMenu(1642, "New Pattern...;Edit Pattern...;-");
  // The three entries above, separator included, are items 1 to 3, so Groove is 4, Shuffle 5 and
  // Stutter 6.
  for (const char* name : {"Groove", "Shuffle", "Stutter"}) AppendMenuItemText(1642, name);
  ASSERT_TRUE(Xdotool("mousemove " + Screen(200, 200) + " mousedown 1"));
  EventRecord down;
  ASSERT_TRUE(WaitForMouseDown(down));
  bool scripted = false;
  // PopUpMenuSelect does not return before the choice is made, so the rest of the gesture is
  // queued first and runs from the event loop during that call.
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr || !QTest::qWaitForWindowExposed(menu)) {
      // Without an exposed menu the button is still released, so that it does not stay down;
      // `scripted` stays false and fails the test.
      Xdotool("mouseup 1");
      return;
    }
    // Qt counts actions from 0, so index 4 is Shuffle, the menu's item 5.
    const QPoint item = menu->mapToGlobal(menu->actionGeometry(menu->actions()[4]).center());
    // Two moves 3 pixels apart give the menu pointer motion before the release.
    scripted = Xdotool("mousemove " + ScreenPoint(item + QPoint(0, -3)) + " mousemove " + ScreenPoint(item) +
                       " mouseup 1");
  });
  // The vertical coordinate goes first. The item passed is 4 while the expected choice is 5, so
  // returning the argument unchanged would fail.
  const int32_t choice = PopUpMenuSelect(1642, down.where.v, down.where.h, 4);
  EXPECT_TRUE(scripted);
  // The menu's number is in the high word and the item in the low word: 1642 * 65536 + 5 =
  // 107610117.
  EXPECT_EQ(choice, (1642 << 16) | 5);
  EXPECT_FALSE(Button());
}

// The drag callback takes no arguments, so it shares its state with the test through these
// globals, which the test sets before the drag begins.
WindowRef gTarget = kNoWindow;
// A zero `h` means that the target has not been reached yet.
Point gTargetPoint;
bool gMovedToTarget = false;
QPoint gTargetScreen;

// Moves the real pointer to the target once, then releases there when the layer has seen it.
void FollowToTarget() {
  WindowRef under = kNoWindow;
  FindWindow(GetGlobalMouse(), &under);
  if (!gMovedToTarget) {
    // The flag is set only when xdotool succeeded, so a failed move is tried again on the next
    // call. Arrival is judged on a later call.
    gMovedToTarget = Xdotool("mousemove " + ScreenPoint(gTargetScreen));
    return;
  }
  // The check on `h` sends the release only once; it works because the target's horizontal
  // position is 600, not 0.
  if (under == gTarget && gTargetPoint.h == 0) {
    gTargetPoint = GetGlobalMouse();
    Xdotool("mouseup 1");
  }
}

TEST_F(X11PopUpDragTest, AnOutlineDraggedToAnotherWindowFindsItUnderTheRealPointer) {
  const WindowRef source = Open(40, 80, 200, 200);
  gTarget = Open(450, 120, 300, 300);
  gTargetPoint = Point{};
  gMovedToTarget = false;
  gTargetScreen = gDesktop.window->mapToGlobal(QPoint(600, 260));
  // A deep copy of the target's pixels, compared after the drag to show that the outline left no
  // trace in the window's image.
  const QImage before = gUiWindows[gTarget].port.image.copy();
  ASSERT_TRUE(Xdotool("mousemove " + Screen(100, 130) + " mousedown 1"));
  EventRecord down;
  ASSERT_TRUE(WaitForMouseDown(down));
  SetPort(source);
  RgnHandle row = NewRgn();
  RectRgn(row, MakeRect(10, 40, 190, 56));
  const uint64_t start = Microseconds();
  Point end;
  // FollowToTarget runs during this call and supplies both the move and the release that ends it.
  const int32_t moved = DragGrayRgn(row, down.where, ScreenLimits(), ScreenLimits(), FollowToTarget, &end);
  DisposeRgn(row);
  EXPECT_LT(Microseconds() - start, kBoundUs);
  EXPECT_EQ(gTargetPoint.h, 600);
  EXPECT_EQ(gTargetPoint.v, 260);
  EXPECT_EQ(end.h, 600);
  // The vertical offset is in the high word, the horizontal one in the low word. From a press at
  // (100, 130) to (600, 260) that is 130 * 65536 + 500 = 8520180.
  EXPECT_EQ(moved, ((260 - down.where.v) << 16) | (600 - down.where.h));
  EXPECT_FALSE(DragOutlineShown());
  EXPECT_EQ(gUiWindows[gTarget].port.image, before);
}

}  // namespace
