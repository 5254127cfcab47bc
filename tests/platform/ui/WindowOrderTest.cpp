// The program's window order: show, select, hide, floating windows, sizes and the frame parts
// that come back to the program instead of being acted on by Qt.
#include <QApplication>
#include <QMdiArea>
#include <QPalette>
#include <QTest>
#include <vector>

#include "platform/ui/windows/Desktop.h"
#include "platform/ui/events/MouseTracking.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/windows/QtDesktop.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

using WindowOrderTest = DesktopTest;

// WindowOrder fills the array, front window first, and returns how many it wrote. That count marks
// the end of the range copied into the vector.
std::vector<WindowRef> Order() {
  WindowRef order[kMaxUiWindows];
  return std::vector<WindowRef>(order, order + WindowOrder(order, kMaxUiWindows));
}

// The program's order as Qt stacks the frames, front first.
std::vector<WindowRef> QtStacking() {
  std::vector<WindowRef> result;
  const auto list = gDesktop.area->subWindowList(QMdiArea::StackingOrder);
  // Qt lists the stacking order from back to front, so it is walked in reverse to compare with
  // Order().
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    // Hidden windows are left out of the program's order, so they must be left out here too.
    if (!(*it)->isVisible()) continue;
    for (WindowRef w = 0; w < kMaxUiWindows; ++w)
      if (gUiWindows[w].used && gUiWindows[w].frame == *it) result.push_back(w);
  }
  return result;
}

// A point on a window's title bar, left of the middle, and one in its close box's corner.
Point TitlePoint(WindowRef w) {
  // Half the frame's top margin above the content lies midway up the title bar, and 30 pixels from
  // the left edge keeps clear of a close box on the right.
  const Rect c = WindowContentRect(w);
  return P(c.left + 30, c.top - gUiWindows[w].frame->contentsMargins().top() / 2);
}

Point CloseBoxPoint(WindowRef w) {
  const Rect c = WindowContentRect(w);
  // Searches the title bar from right to left and lets FindWindow decide, so the tests do not
  // depend on where the Qt style draws the box. If there is none the result is (-1, -1), which
  // callers detect by testing h.
  for (int h = c.right; h > c.left; --h) {
    const Point p = P(h, c.top - gUiWindows[w].frame->contentsMargins().top() / 2);
    WindowRef hit = kNoWindow;
    if (FindWindow(p, &hit) == kInGoAway && hit == w) return p;
  }
  return P(-1, -1);
}

TEST_F(WindowOrderTest, ShowSelectAndHideKeepTheProgramsOrderInQtToo) {
  const WindowRef a = OpenWindow(50, 60, 200, 150);
  const WindowRef b = OpenWindow(120, 90, 200, 150);
  const WindowRef c = OpenWindow(190, 120, 200, 150);
  EXPECT_EQ(Order(), (std::vector<WindowRef>{c, b, a}));
  SelectWindow(a);
  EXPECT_EQ(Order(), (std::vector<WindowRef>{a, c, b}));
  HideWindow(c);
  EXPECT_EQ(Order(), (std::vector<WindowRef>{a, b}));
  EXPECT_FALSE(IsWindowVisible(c));
  // A window shown again comes to the front; it does not return to its former place between a and
  // b.
  ShowWindow(c);
  EXPECT_EQ(Order(), (std::vector<WindowRef>{c, a, b}));
  EXPECT_EQ(QtStacking(), Order());
  EXPECT_EQ(FrontWindow(), c);
}

TEST_F(WindowOrderTest, AFloatingWindowStaysInFrontOfDocumentWindows) {
  // Opened first, the toolbar would end up at the back if it were ordered like a document window.
  const WindowRef toolbar = OpenWindow(10, 30, 300, 40, false, WindowKind::kFloating);
  const WindowRef a = OpenWindow(50, 100, 200, 150);
  const WindowRef b = OpenWindow(80, 120, 200, 150);
  SelectWindow(a);
  EXPECT_EQ(Order(), (std::vector<WindowRef>{toolbar, a, b}));
  EXPECT_EQ(FrontWindow(), toolbar);
  EXPECT_EQ(FrontNonFloatingWindow(), a);
  EXPECT_EQ(QtStacking(), Order());
}

TEST_F(WindowOrderTest, MoveAndSizeAreThoseTheProgramAskedFor) {
  const WindowRef w = OpenWindow(100, 80, 240, 160);
  EXPECT_EQ(WindowContentRect(w).left, 100);
  EXPECT_EQ(WindowContentRect(w).top, 80);
  MoveWindow(w, 300, 200);
  SizeWindow(w, 320, 210);
  const Rect r = WindowContentRect(w);
  EXPECT_EQ(r.left, 300);
  EXPECT_EQ(r.top, 200);
  EXPECT_EQ(r.right - r.left, 320);
  EXPECT_EQ(r.bottom - r.top, 210);
  // The port must follow the new size. Its right and bottom edges equal the width and height
  // because its coordinates start at 0, wherever the window stands.
  SetPort(w);
  const Rect bounds = GetPortBounds();
  EXPECT_EQ(bounds.right, 320);
  EXPECT_EQ(bounds.bottom, 210);
}

TEST_F(WindowOrderTest, TheCloseBoxClosesOnlyThroughTheProgramsRoutine) {
  const WindowRef w = OpenWindow(100, 100, 240, 160);
  const Point box = CloseBoxPoint(w);
  ASSERT_GE(box.h, 0) << "no close box found on the title bar";

  // Qt's own close is refused.
  gUiWindows[w].frame->close();
  EXPECT_TRUE(IsWindowVisible(w));
  EXPECT_TRUE(gUiWindows[w].frame->isVisible());

  // A press and release in the close box: the program's routine decides, then hides.
  QTest::mousePress(DesktopHandle(), Qt::LeftButton, {}, Q(box));
  EventRecord event;
  ASSERT_TRUE(TakeInputEvent(event));
  EXPECT_EQ(event.what, kMouseDown);
  WindowRef hit = kNoWindow;
  EXPECT_EQ(FindWindow(event.where, &hit), kInGoAway);
  EXPECT_EQ(hit, w);
  // The release is queued before TrackGoAway is called, so the tracking finds the button's end at
  // once and does not wait for input that nobody would send.
  QTest::mouseRelease(DesktopHandle(), Qt::LeftButton, {}, Q(box));
  // A true answer only reports that the release was in the box. Hiding or disposing of the window
  // is left to the caller.
  EXPECT_TRUE(TrackGoAway(w, event.where));
  EXPECT_TRUE(IsWindowVisible(w)) << "Qt must not have closed it by itself";
  HideWindow(w);
  EXPECT_FALSE(IsWindowVisible(w));
}

TEST_F(WindowOrderTest, ReleasingOutsideTheCloseBoxKeepsTheWindow) {
  const WindowRef w = OpenWindow(100, 100, 240, 160);
  const Point box = CloseBoxPoint(w);
  ASSERT_GE(box.h, 0);
  QTest::mousePress(DesktopHandle(), Qt::LeftButton, {}, Q(box));
  EventRecord event;
  ASSERT_TRUE(TakeInputEvent(event));
  // 100 pixels left and 60 down from the box is well inside the content, so the release must count
  // as a change of mind.
  QTest::mouseMove(DesktopHandle(), QPoint(box.h - 100, box.v + 60));
  QTest::mouseRelease(DesktopHandle(), Qt::LeftButton, {}, QPoint(box.h - 100, box.v + 60));
  EXPECT_FALSE(TrackGoAway(w, event.where));
}

TEST_F(WindowOrderTest, AClickAfterAMenuBarPressWhoseReleaseWentToTheMenuReachesTheProgram) {
  const WindowRef w = OpenWindow(100, 100, 240, 160);
  // The press on the menu bar is the menu's; its release goes to the menu it opened.
  QTest::mousePress(DesktopHandle(), Qt::LeftButton, {}, QPoint(30, MenuBarHeight() / 2));
  EventRecord event;
  // The menu bar keeps its own press, so the program's queue stays empty.
  EXPECT_FALSE(TakeInputEvent(event));
  // A press whose release was never seen here must not swallow the next click. The point lies in
  // the content, which spans 100 to 340 across and 100 to 260 down.
  QTest::mouseClick(DesktopHandle(), Qt::LeftButton, {}, QPoint(200, 200));
  ASSERT_TRUE(TakeInputEvent(event));
  EXPECT_EQ(event.what, kMouseDown);
  WindowRef hit = kNoWindow;
  EXPECT_EQ(FindWindow(event.where, &hit), kInContent);
  EXPECT_EQ(hit, w);
}

TEST_F(WindowOrderTest, AClickInABackWindowLeavesTheFrontToTheProgram) {
  const WindowRef back = OpenWindow(50, 60, 200, 150);
  const WindowRef front = OpenWindow(400, 60, 200, 150);
  // Remembered because a plain click must change neither the program's front window nor Qt's
  // active subwindow; both change only with SelectWindow below.
  QMdiSubWindow* activeBefore = gDesktop.area->activeSubWindow();
  // Inside the back window's content (50 to 250 by 60 to 210) and far from the front one, which
  // starts at 400.
  QTest::mouseClick(DesktopHandle(), Qt::LeftButton, {}, QPoint(100, 100));
  EventRecord event;
  ASSERT_TRUE(TakeInputEvent(event));
  EXPECT_EQ(event.what, kMouseDown);
  WindowRef hit = kNoWindow;
  EXPECT_EQ(FindWindow(event.where, &hit), kInContent);
  EXPECT_EQ(hit, back);
  EXPECT_EQ(FrontWindow(), front);
  EXPECT_EQ(gDesktop.area->activeSubWindow(), activeBefore);
  SelectWindow(back);
  EXPECT_EQ(FrontWindow(), back);
  EXPECT_EQ(gDesktop.area->activeSubWindow(), gUiWindows[back].frame);
}

TEST_F(WindowOrderTest, DraggingTheTitleMovesTheWindowByThePointersPath) {
  const WindowRef w = OpenWindow(100, 100, 240, 160);
  const Point title = TitlePoint(w);
  QTest::mousePress(DesktopHandle(), Qt::LeftButton, {}, Q(title));
  EventRecord event;
  ASSERT_TRUE(TakeInputEvent(event));
  WindowRef hit = kNoWindow;
  ASSERT_EQ(FindWindow(event.where, &hit), kInDrag);
  // The window moves by the pointer's travel, not to the pointer: 100 + 70 = 170 and 100 + 40 =
  // 140, wherever on the title bar it was grabbed.
  QTest::mouseMove(DesktopHandle(), Q(title) + QPoint(70, 40));
  QTest::mouseRelease(DesktopHandle(), Qt::LeftButton, {}, Q(title) + QPoint(70, 40));
  DragWindow(w, event.where, ScreenLimits());
  EXPECT_EQ(WindowContentRect(w).left, 170);
  EXPECT_EQ(WindowContentRect(w).top, 140);
}

TEST_F(WindowOrderTest, AFixedWindowHasNoGrowCornerAndKeepsItsSize) {
  const WindowRef w = OpenWindow(100, 100, 240, 160);
  const Rect c = WindowContentRect(w);
  const QPoint corner(c.right, c.bottom);
  WindowRef hit = kNoWindow;
  EXPECT_NE(FindWindow(P(corner.x(), corner.y()), &hit), kInGrow);
  QTest::mousePress(DesktopHandle(), Qt::LeftButton, {}, corner);
  QTest::mouseMove(DesktopHandle(), corner + QPoint(80, 80));
  QTest::mouseRelease(DesktopHandle(), Qt::LeftButton, {}, corner + QPoint(80, 80));
  // Lets Qt carry out any resize it may have started from the drag before the size is measured.
  QCoreApplication::processEvents();
  const Rect after = WindowContentRect(w);
  EXPECT_EQ(after.right - after.left, 240);
  EXPECT_EQ(after.bottom - after.top, 160);
}

TEST_F(WindowOrderTest, AResizableWindowGrowsWithinItsLimitsAndKeepsItsMinimum) {
  const WindowRef w = OpenWindow(100, 100, 300, 200, true);
  const Rect c = WindowContentRect(w);
  const Point corner = P(c.right - 3, c.bottom - 3);
  WindowRef hit = kNoWindow;
  ASSERT_EQ(FindWindow(corner, &hit), kInGrow);
  // Not a place on the screen: left and top hold the smallest width and height, right and bottom
  // the largest.
  const Rect limits = MakeRect(100, 80, 600, 500);  // minimum 100 x 80, maximum 600 x 500

  QTest::mousePress(DesktopHandle(), Qt::LeftButton, {}, Q(corner));
  EventRecord event;
  ASSERT_TRUE(TakeInputEvent(event));
  QTest::mouseRelease(DesktopHandle(), Qt::LeftButton, {}, Q(corner) + QPoint(50, 30));
  // The height is in the high 16 bits and the width in the low 16: 200 + 30 = 230 and 300 + 50 =
  // 350. What counts is the distance dragged, so starting 3 pixels inside the corner makes no
  // difference.
  EXPECT_EQ(GrowWindow(w, event.where, limits), (230 << 16) | 350);

  QTest::mousePress(DesktopHandle(), Qt::LeftButton, {}, Q(corner));
  ASSERT_TRUE(TakeInputEvent(event));
  QTest::mouseRelease(DesktopHandle(), Qt::LeftButton, {}, Q(corner) - QPoint(290, 190));
  // Shrinking by 290 and 190 would leave 10 by 10, so both sides stop at the minimum.
  EXPECT_EQ(GrowWindow(w, event.where, limits), (80 << 16) | 100);

  // The minimum from the window's definition, 100 by 80 in OpenWindow, also holds for sizes the
  // program sets itself.
  SizeWindow(w, 20, 10);
  const Rect small = WindowContentRect(w);
  EXPECT_EQ(small.right - small.left, 100);
  EXPECT_EQ(small.bottom - small.top, 80);
}

TEST_F(WindowOrderTest, AResizableWindowWithAMaximumSizeIsNeverLarger) {
  WindowDefinition definition;
  definition.content = MakeRect(100, 100, 400, 300);
  definition.resizable = true;
  definition.minWidth = 100;
  definition.minHeight = 80;
  // Only the width gets a maximum; maxHeight keeps its default, which sets no limit, so the height
  // of 700 is accepted.
  definition.maxWidth = 500;
  const WindowRef w = NewWindow(definition);
  ASSERT_NE(w, kNoWindow);
  SizeWindow(w, 900, 700);
  const Rect c = WindowContentRect(w);
  EXPECT_EQ(c.right - c.left, 500);
  EXPECT_EQ(c.bottom - c.top, 700) << "no limit set on the height";
  DisposeWindow(w);
}

TEST_F(WindowOrderTest, TheHighlightColourIsThePalettesAtSixteenBits) {
  const QColor c = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
  const RGBColor h = HighlightColour();
  // Multiplying by 257 repeats the 8-bit value in both bytes, so 255 becomes 65535 and 128 becomes
  // 32896 (0x8080).
  EXPECT_EQ(h.red, c.red() * 257);
  EXPECT_EQ(h.green, c.green() * 257);
  EXPECT_EQ(h.blue, c.blue() * 257);
}

TEST_F(WindowOrderTest, BadWindowNumbersAndFarPointsAreHarmless) {
  ShowWindow(99);
  HideWindow(-3);
  SelectWindow(kNoWindow);
  MoveWindow(1000, 5, 5);
  SetPort(500);
  EXPECT_EQ(GetPort(), kNoWindow);
  // Starts at a value other than kNoWindow, so the check below proves that FindWindow resets it
  // even when no window is hit.
  WindowRef hit = 7;
  EXPECT_EQ(FindWindow(P(-5000, 30000), &hit), kInDesk);
  EXPECT_EQ(hit, kNoWindow);
  EXPECT_EQ(FindWindow(P(10, 5), &hit), kInMenuBar);
  const WindowRef w = OpenWindow(100, 100, 100, 100);
  DisposeWindow(w);
  // A number whose window was disposed of must be treated like one that never existed: nothing is
  // shown and no window becomes the front one.
  ShowWindow(w);
  EXPECT_FALSE(IsWindowVisible(w));
  EXPECT_EQ(FrontWindow(), kNoWindow);
}

}  // namespace
