// A title-bar drag whose release is already queued when the program looks (a busy program,
// fast input) still moves the window to where the pointer was let go; a press and release
// without movement only brings the window to the front.
#include <QTest>

#include "app/windows/WindowActions.h"
#include "app/windows/ZRanks.h"
#include "platform/ui/windows/Windows.h"
#include "tests/app/AppFixture.h"

namespace {

// A point of a window's title bar, found by the window layer's own hit test.
Point TitlePoint(WindowNumber n) {
  const Rect c = WindowContentRect(gWindows[n].window);
  for (int dy = 1; dy < 40; ++dy) {
    const Point p = P(c.left + 30, c.top - dy);
    WindowRef hit = kNoWindow;
    if (FindWindow(p, &hit) == kInDrag && hit == gWindows[n].window) return p;
  }
  return P(0, 0);
}

TEST_F(AppTest, AQueuedReleaseStillEndsTheDragWhereThePointerWas) {
  struct Case {
    int dh, dv;
  };
  for (const Case c : {Case{37, 23}, Case{0, 0}}) {
    const WindowNumber n = kZoneEditorWindow;
    const Rect before = WindowContentRect(gWindows[n].window);
    const Point from = TitlePoint(n);
    ASSERT_NE(from.h, 0);
    const Point to = P(from.h + c.dh, from.v + c.dv);
    QTest::mousePress(DesktopHandle(), Qt::LeftButton, Qt::NoModifier, Q(from));
    QTest::mouseMove(DesktopHandle(), Q(to));
    QTest::mouseRelease(DesktopHandle(), Qt::LeftButton, Qt::NoModifier, Q(to));
    EventRecord down;
    ASSERT_TRUE(TakeInputEvent(down));
    ASSERT_EQ(down.what, kMouseDown);
    gClickPoint = down.where;
    DragWindowByTitle(n);
    const Rect after = WindowContentRect(gWindows[n].window);
    EXPECT_EQ(after.left - before.left, c.dh);
    EXPECT_EQ(after.top - before.top, c.dv);
    EXPECT_EQ(gWindows[n].zRank, 0);
    EXPECT_TRUE(RanksConsistent());
    EventRecord up;
    while (TakeInputEvent(up)) {
    }
  }
}

}  // namespace
