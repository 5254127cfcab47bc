// Pane hit testing, clicks on background windows, pane buttons and pane states.
#include <QTest>

#include "app/windows/PaneHandlers.h"
#include "app/windows/Panes.h"
#include "app/windows/WindowActions.h"
#include "platform/ui/drawing/Ports.h"
#include "tests/app/AppFixture.h"

namespace {

int gHandled = -1;
void RecordClick(int16_t pane) { gHandled = pane; }

Point GlobalOf(WindowNumber n, int h, int v) {
  const Rect r = WindowContentRect(gWindows[n].window);
  return P(r.left + h, r.top + v);
}

TEST_F(AppTest, FindPaneAtTakesTheFirstLivePane) {
  const WindowNumber n = kZoneLibraryWindow;
  SetPaneRect(n, 1, MakeRect(10, 10, 60, 60));
  SetPaneRect(n, 2, MakeRect(30, 30, 90, 90));
  SetPaneRect(n, 3, MakeRect(100, 100, 120, 120));
  PaneOf(n, 3)->state = kPaneInactive;
  const WindowRef before = GetPort();
  EXPECT_EQ(FindPaneAt(GlobalOf(n, 40, 40), n), 1);  // overlap: the lower number
  EXPECT_EQ(GetPort(), gWindows[n].window);          // the handler draws there
  SetPort(before);
  EXPECT_EQ(FindPaneAt(GlobalOf(n, 80, 80), n), 2);
  SetPort(before);
  EXPECT_EQ(FindPaneAt(GlobalOf(n, 110, 110), n), -1);  // inactive
  EXPECT_EQ(GetPort(), before);                         // restored when nothing is hit
  EXPECT_EQ(FindPaneAt(GlobalOf(n, 150, 150), n), -1);  // only null areas there
  EXPECT_EQ(FindPaneAt(GlobalOf(n, 40, 40), 22), -1);
  EXPECT_EQ(FindPaneAt(GlobalOf(n, 40, 40), -1), -1);
  CloseFrontWindow();  // the Zone Editor
  ShowWindowInFront(n);
  CloseFrontWindow();
  EXPECT_EQ(FindPaneAt(GlobalOf(n, 40, 40), n), -1);  // closed
}

TEST_F(AppTest, ClickOnABackgroundPaneBringsToFrontAndActsInTheSameClick) {
  const WindowNumber back = kZoneLibraryWindow;  // behind the Zone Editor after the first run
  ASSERT_NE(gWindows[back].zRank, 0);
  SetPaneRect(back, 1, MakeRect(10, 10, 60, 60));
  SetPaneRect(back, 2, MakeRect(10, 70, 60, 120));
  gWindows[back].handlers[1] = RecordClick;
  gHandled = -1;
  // Real routing: a press through Qt, the mouse-down from the queue, then the registry.
  for (int pane : {2, 1}) {
    const Point at = GlobalOf(back, 30, pane == 1 ? 30 : 90);
    if (pane == 2) {
      ShowWindowInFront(kZoneEditorWindow);
      MoveWindow(gWindows[kZoneEditorWindow].window, 600, 400);
    }
    QTest::mousePress(DesktopHandle(), Qt::LeftButton, {}, Q(at));
    EventRecord event;
    ASSERT_TRUE(TakeInputEvent(event));
    ASSERT_EQ(event.what, kMouseDown);
    gClickPoint = event.where;
    WindowRef w = kNoWindow;
    ASSERT_EQ(FindWindow(event.where, &w), kInContent);
    ClickInWindowContent(WindowNumberOf(w), static_cast<int16_t>(event.modifiers));
    QTest::mouseRelease(DesktopHandle(), Qt::LeftButton, {}, Q(at));
    TakeInputEvent(event);
    EXPECT_EQ(gWindows[back].zRank, 0);
    EXPECT_EQ(gClickedPane, pane);
    // Pane 2 has NoPaneAction: only brought to front; pane 1 runs its handler.
    EXPECT_EQ(gHandled, pane == 1 ? 1 : -1);
  }
}

TEST_F(AppTest, PaneButtonFollowsThePointerAndSetPaneStateKeepsOtherUpdates) {
  const WindowNumber n = kZoneEditorWindow;  // in front after the first run
  SetPaneRect(n, 1, MakeRect(20, 20, 80, 50));
  EventRecord event;
  while (WaitNextEvent(event, 0))
    if (event.what == kUpdateEvent) UpdateWindowContents(event);
  const QImage normal = PortImage(gWindows[n].window);
  const Point inside = GlobalOf(n, 50, 35);
  const Point outside = GlobalOf(n, 200, 200);
  struct Case {
    bool releaseInside;
  };
  for (const Case c : {Case{true}, Case{false}}) {
    QTest::mousePress(DesktopHandle(), Qt::LeftButton, {}, Q(inside));
    ASSERT_TRUE(TakeInputEvent(event));
    // Leave and come back, then release inside or outside.
    QTest::mouseMove(DesktopHandle(), Q(outside));
    QTest::mouseMove(DesktopHandle(), Q(inside));
    if (!c.releaseInside) QTest::mouseMove(DesktopHandle(), Q(outside));
    QTest::mouseRelease(DesktopHandle(), Qt::LeftButton, {}, Q(c.releaseInside ? inside : outside));
    EXPECT_EQ(TrackPaneButton(n, 1, true), c.releaseInside);
    EXPECT_EQ(PortImage(gWindows[n].window).pixel(10, 10), normal.pixel(10, 10));  // outside the pane
    while (TakeInputEvent(event)) {
    }
    SetPaneState(n, 1, kPaneNormal);
    EXPECT_EQ(PortImage(gWindows[n].window).pixel(50, 35), normal.pixel(50, 35));
  }
  // Another invalid area stays pending across SetPaneState.
  SetPort(gWindows[n].window);
  InvalRect(MakeRect(200, 200, 220, 220));
  SetPaneState(n, 1, kPaneHilited);
  EXPECT_EQ(PaneOf(n, 1)->state, kPaneHilited);
  EXPECT_NE(PortImage(gWindows[n].window).pixel(50, 35), normal.pixel(50, 35));
  ASSERT_TRUE(WaitNextEvent(event, 0));
  EXPECT_EQ(event.what, kUpdateEvent);
  EXPECT_EQ(static_cast<WindowRef>(event.message), gWindows[n].window);
  SetPaneState(n, 99, kPaneHilited);  // out of range: nothing
  SetPaneState(n, -1, kPaneHilited);
}

}  // namespace
