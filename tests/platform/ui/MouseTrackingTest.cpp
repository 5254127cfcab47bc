// Mouse events and tracking loops: the release outside the window and the desktop ends a
// StillDown loop, a quick click ends one at once, and Qt's double click is one mouse-down.
#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QTest>
#include <vector>

#include "platform/ui/drawing/Cursors.h"
#include "platform/ui/events/MouseTracking.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/Clock.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

using MouseTrackingTest = DesktopTest;

// Feeds synthetic presses, moves and releases to the desktop window and checks what the event
// queue, the tracking calls and the cursor calls make of them. Events carry global points, while
// GetMouse answers in the coordinates of the current port, so tests that read it call SetPort
// first. A tracking test takes the mouse-down from the queue before it starts to track. Waits move
// the fake clock themselves, which is why elapsed ticks can be compared exactly.
TEST_F(MouseTrackingTest, AStillDownLoopFollowsThePointerOutsideUntilTheReleaseThere) {
  const WindowRef w = OpenWindow(100, 100, 200, 150);
  SetPort(w);
  QTest::mousePress(DesktopHandle(), Qt::LeftButton, {}, QPoint(150, 140));
  EventRecord down;
  ASSERT_TRUE(TakeInputEvent(down));
  ASSERT_EQ(down.what, kMouseDown);
  EXPECT_EQ(down.where.h, 150);
  EXPECT_EQ(down.where.v, 140);

  // Outside the window, then outside the desktop window altogether, then the release there.
  const std::vector<QPoint> path = {QPoint(400, 140), QPoint(-60, 900), QPoint(1500, -40)};
  std::vector<Point> seen;
  int step = 0;
  int loops = 0;
  // Each pass records the pointer and then makes the next move, which shows up in the following
  // pass. The cap of 100 keeps a lost release from hanging the test.
  while (StillDown() && loops < 100) {
    ++loops;
    Point local;
    GetMouse(&local);
    seen.push_back(local);
    if (step < static_cast<int>(path.size())) {
      QTest::mouseMove(DesktopHandle(), path[step++]);
    } else {
      // Reached on the fourth pass, once the three moves are used up.
      QTest::mouseRelease(DesktopHandle(), Qt::LeftButton, {}, path.back());
    }
  }
  ASSERT_LT(loops, 100) << "the release did not end the loop";
  // Local coordinates: the content's top-left corner is global (100, 100).
  ASSERT_GE(seen.size(), 4u);
  // 400 - 100 = 300. Entry 0 is the place of the press, so the first move is entry 1.
  EXPECT_EQ(seen[1].h, 300);
  EXPECT_EQ(seen[2].h, -160);
  EXPECT_EQ(seen[2].v, 800);
  EXPECT_EQ(seen[3].h, 1400);
  EXPECT_EQ(seen[3].v, -140);
  EventRecord up;
  // StillDown sees the release but leaves the mouse-up in the queue for the caller to take.
  ASSERT_TRUE(TakeInputEvent(up));
  EXPECT_EQ(up.what, kMouseUp);
  EXPECT_EQ(up.where.h, 1500);
  EXPECT_EQ(up.where.v, -40);
  EXPECT_FALSE(Button());
}

TEST_F(MouseTrackingTest, AQuickClickEndsATrackingLoopAtOnce) {
  OpenWindow(100, 100, 200, 150);
  // Press and release are both queued before the test reads either, so the button is already up
  // when tracking starts.
  QTest::mouseClick(DesktopHandle(), Qt::LeftButton, {}, QPoint(150, 140));
  EventRecord down;
  ASSERT_TRUE(TakeInputEvent(down));
  ASSERT_EQ(down.what, kMouseDown);
  EXPECT_FALSE(StillDown());
  EXPECT_FALSE(WaitMouseUp());
  EventRecord next;
  EXPECT_FALSE(TakeInputEvent(next)) << "WaitMouseUp takes the mouse-up";
}

TEST_F(MouseTrackingTest, QtsDoubleClickIsTwoPlainClicksForTheProgram) {
  OpenWindow(100, 100, 200, 150);
  QTest::mouseDClick(DesktopHandle(), Qt::LeftButton, {}, QPoint(150, 140));
  std::vector<uint16_t> kinds;
  EventRecord event;
  while (TakeInputEvent(event)) kinds.push_back(event.what);
  // Qt reports the second press of a fast pair as a double click. It has to appear exactly once
  // here, or mouse-downs and mouse-ups would no longer pair up.
  EXPECT_EQ(kinds, (std::vector<uint16_t>{kMouseDown, kMouseUp, kMouseDown, kMouseUp}));
}

TEST_F(MouseTrackingTest, AMouseUpWithoutItsMouseDownIsDropped) {
  OpenWindow(100, 100, 200, 150);
  // A press that went to a pop-up menu: only its release reaches the desktop.
  QTest::mouseRelease(DesktopHandle(), Qt::LeftButton, {}, QPoint(150, 140));
  EventRecord event;
  // Code that has read a mouse-down may therefore take the next mouse-up as the end of that press.
  EXPECT_FALSE(TakeInputEvent(event));
}

TEST_F(MouseTrackingTest, WaitingForAMoveAReleaseOrATimeout) {
  OpenWindow(100, 100, 200, 150);
  QTest::mousePress(DesktopHandle(), Qt::LeftButton, {}, QPoint(150, 140));
  EventRecord down;
  ASSERT_TRUE(TakeInputEvent(down));

  const uint32_t before = TickCount();
  EXPECT_EQ(WaitForMouseMoveOrRelease(12), MouseWait::kTimedOut);
  // The wait uses up its whole limit when nothing happens: 12 ticks, or 200 ms at 60 ticks a
  // second.
  EXPECT_EQ(TickCount() - before, 12u);

  QTest::mouseMove(DesktopHandle(), QPoint(160, 150));
  EXPECT_EQ(WaitForMouseMoveOrRelease(12), MouseWait::kMoved);
  // Released at the point of the last move, so the wait has no new position to report instead of
  // the release.
  QTest::mouseRelease(DesktopHandle(), Qt::LeftButton, {}, QPoint(160, 150));
  EXPECT_EQ(WaitForMouseMoveOrRelease(12), MouseWait::kReleased);
}

TEST_F(MouseTrackingTest, EventsArePostedBackToTheFrontAndStampedWithTicks) {
  EventRecord a;
  a.what = kKeyDown;
  a.message = 'a';
  PostEvent(a);
  // The clock moves on between the two posts, so a stamp made when the event is taken would differ
  // from one made when it is posted.
  AdvanceFakeClock(1000000);
  EventRecord b;
  b.what = kMouseDown;
  // Posted later but taken first, ahead of the waiting key-down.
  PostEventToFront(b);
  EventRecord first;
  EventRecord second;
  ASSERT_TRUE(TakeInputEvent(first));
  ASSERT_TRUE(TakeInputEvent(second));
  EXPECT_EQ(first.what, kMouseDown);
  EXPECT_EQ(second.what, kKeyDown);
  // One second is 60 ticks. A stamp made on taking the event would be 120.
  EXPECT_EQ(second.when, 60u) << "posted at one second of the fake clock";
}

TEST_F(MouseTrackingTest, AnEmptyWaitReturnsANullEventAfterItsTime) {
  const uint32_t before = TickCount();
  EventRecord event;
  EXPECT_FALSE(WaitNextEvent(event, 30));
  // The record is filled in even though the call returns false, so a caller can switch on its kind
  // without checking the result.
  EXPECT_EQ(event.what, kNullEvent);
  EXPECT_EQ(TickCount() - before, 30u);
}

TEST_F(MouseTrackingTest, ObjectsDeletedLaterAreGoneAfterTheNextWait) {
  QPointer<QObject> object = new QObject;
  object->deleteLater();
  EventRecord event;
  // Qt holds back such deletions until control returns to an event loop, and none is running here.
  // The wait has to carry them out, even with a time of zero.
  WaitNextEvent(event, 0);
  EXPECT_TRUE(object.isNull());
}

TEST_F(MouseTrackingTest, MovingThePointerBackIsReportedByGetMouse) {
  const WindowRef w = OpenWindow(100, 100, 200, 150);
  SetPort(w);
  // Takes a global point: (130, 120) less the content's corner at (100, 100) gives the local (30,
  // 20).
  MoveCursorTo(P(130, 120));
  Point local;
  GetMouse(&local);
  EXPECT_EQ(local.h, 30);
  EXPECT_EQ(local.v, 20);
  SetCursorById(4242);
  EXPECT_EQ(CurrentCursorId(), -1) << "an unknown cursor shows the arrow";
  const uint32_t image[4] = {0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000};
  // The four pixels fill the 2 by 2 image, and from here on id 128 is known to SetCursorById.
  ASSERT_TRUE(RegisterCursor(128, image, 2, 2, 0, 0));
  SetCursorById(128);
  EXPECT_EQ(CurrentCursorId(), 128);
  HideCursor();
  EXPECT_TRUE(CursorHidden());
  // Balances the HideCursor above so that the pointer isn't left hidden for later tests.
  ShowCursor();
  EXPECT_FALSE(CursorHidden());
}

}  // namespace
