// Outline drags: from one window to another the action procedure sees the window under the
// pointer, the answer is the move, and the outline leaves every backing store as it was.
#include <QTest>
#include <vector>

#include "platform/ui/windows/Desktop.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/events/Events.h"
#include "platform/ui/events/MouseTracking.h"
#include "platform/ui/events/OutlineDrag.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/windows/QtDesktop.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

// Runs gray outline drags whose pointer is moved by the drag's own action procedure. DragGrayRgn
// keeps control until the release, so the test can't move the mouse from outside: RecordAndMove
// notes what it sees on each call and then makes the next move from gScript, or the release when
// the script is used up. Both globals outlive a test, so gSteps has to be cleared and gScript
// filled before each drag.
struct DragStep {
  WindowRef window;
  Point pointer;
  bool outlineShown;
  // In global coordinates. A QRect's right and bottom are its last pixels, one less than the edge
  // of a Rect.
  QRect outline;
};
std::vector<DragStep> gSteps;
std::vector<QPoint> gScript;  // where the pointer goes on each step; the release comes after

void RecordAndMove() {
  DragStep step;
  step.pointer = GetGlobalMouse();
  FindWindow(step.pointer, &step.window);
  step.outlineShown = DragOutlineShown();
  step.outline = DragOutlineBounds();
  gSteps.push_back(step);
  QWindow* desktop = gDesktop.window->windowHandle();
  // The step just recorded is counted, so call 1 makes move 0. A script of three moves gives at
  // least four calls, and entry n holds the pointer after n moves.
  if (gSteps.size() <= gScript.size()) {
    QTest::mouseMove(desktop, gScript[gSteps.size() - 1]);
  } else {
    QTest::mouseRelease(desktop, Qt::LeftButton, {}, gScript.back());
  }
}

using OutlineDragTest = DesktopTest;

TEST_F(OutlineDragTest, AnOutlineDraggedToAnotherWindowReportsItAndLeavesNoTrace) {
  const WindowRef source = OpenWindow(60, 80, 200, 200);
  const WindowRef target = OpenWindow(500, 100, 300, 250);
  SetPort(source);
  // The dark areas give the outline something to cross in both windows, so a bad restore would
  // show in the image comparison at the end.
  PaintRect(MakeRect(20, 40, 180, 56));
  SetPort(target);
  PaintRect(MakeRect(10, 10, 50, 50));
  const QImage sourceBefore = PortImage(source);
  const QImage targetBefore = PortImage(target);

  QTest::mousePress(DesktopHandle(), Qt::LeftButton, {}, QPoint(100, 128));
  EventRecord down;
  ASSERT_TRUE(TakeInputEvent(down));
  gSteps.clear();
  gScript = {QPoint(300, 200), QPoint(620, 230), QPoint(640, 240)};
  // The target was the current port. The region is given in local coordinates, so the source has
  // to be current for the row to start at global (80, 120).
  SetPort(source);
  RgnHandle row = NewRgn();
  RectRgn(row, MakeRect(20, 40, 180, 56));
  Point end;
  const int32_t moved = DragGrayRgn(row, down.where, ScreenLimits(), ScreenLimits(), RecordAndMove, &end);
  DisposeRgn(row);

  // The vertical move is in the high half and the horizontal one in the low half: 240 - 128 = 112
  // and 640 - 100 = 540.
  EXPECT_EQ(moved, (112 << 16) | 540) << "from (100, 128) to (640, 240)";
  EXPECT_EQ(end.h, 640);
  EXPECT_EQ(end.v, 240);
  ASSERT_GE(gSteps.size(), 4u);
  EXPECT_EQ(gSteps[0].window, source);
  // (640, 240) lies in the target, which covers 500 to 800 across and 100 to 350 down.
  EXPECT_EQ(gSteps.back().window, target);
  EXPECT_TRUE(gSteps[1].outlineShown);
  // The row's global rectangle (80..240, 120..136) moved by (200, 72).
  EXPECT_EQ(gSteps[1].outline, QRect(QPoint(280, 192), QPoint(439, 207)));
  EXPECT_FALSE(DragOutlineShown()) << "the outline is gone after the drag";
  EXPECT_EQ(PortImage(source), sourceBefore);
  EXPECT_EQ(PortImage(target), targetBefore);
}

TEST_F(OutlineDragTest, AReleaseOutsideTheSlopAbortsAndTheLimitHoldsTheOutline) {
  const WindowRef source = OpenWindow(60, 80, 200, 200);
  SetPort(source);
  QTest::mousePress(DesktopHandle(), Qt::LeftButton, {}, QPoint(100, 128));
  EventRecord down;
  ASSERT_TRUE(TakeInputEvent(down));
  gSteps.clear();
  // Both points are outside the slop, yet the action is still called after the first one. It is
  // the release at (1000, 700) that aborts the drag.
  gScript = {QPoint(900, 128), QPoint(1000, 700)};
  RgnHandle row = NewRgn();
  RectRgn(row, MakeRect(20, 40, 180, 56));
  // The limit bounds the outline and the slop bounds the pointer, both in global coordinates.
  const Rect limit = MakeRect(0, 20, 400, 400);
  const Rect slop = MakeRect(0, 20, 800, 600);
  EXPECT_EQ(DragGrayRgn(row, down.where, limit, slop, RecordAndMove), kDragAborted);
  DisposeRgn(row);
  ASSERT_GE(gSteps.size(), 2u);
  // Following the pointer by 800 pixels would put the row at 880 to 1040. Held at the limit it
  // covers 240 to 400, so its last pixel is 399.
  EXPECT_EQ(gSteps[1].outline.right(), 399) << "the outline stops at the limit's right edge";
}

}  // namespace
