// Pop-up menus followed synchronously: press-drag-release picks the item under the pointer, Escape
// answers 0, the current item opens under the pointer, the periodic task runs meanwhile, and a
// menu of thousands of items scrolls.
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

#include "platform/ui/controls/Menus.h"
#include "platform/ui/events/MouseTracking.h"
#include "platform/ui/events/PeriodicTask.h"
#include "platform/ui/windows/QtDesktop.h"
#include "platform/Clock.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

// Drives pop-up menus through scripted Qt input and checks the number that comes back. A test
// first sends a real press and takes its event, then arranges the input that will end the menu,
// and last calls PopUpMenuSelect. That order matters: the call returns only once the menu has
// closed, so whatever closes it must already be waiting. gTaskRuns is shared with the periodic
// task and is reset before each test.
int gTaskRuns = 0;
void CountRuns() { ++gTaskRuns; }

class PopUpMenuTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    ASSERT_TRUE(NewMenu(1640, "Tables"));
    // The semicolons make four items, the dash among them, so Saw, Sine and Ramp become items 5, 6
    // and 7.
    AppendMenu(1640, "New Table...;Edit Table...;-;<UNone");
    for (const char* name : {"Saw", "Sine", "Ramp"}) AppendMenuItemText(1640, name);
    gTaskRuns = 0;
  }

  // The mouse-down on the desktop that a pane handler answers with a pop-up.
  void PressAt(QPoint p) {
    QTest::mousePress(DesktopHandle(), Qt::LeftButton, {}, p);
    EventRecord down;
    ASSERT_TRUE(TakeInputEvent(down));
    ASSERT_EQ(down.what, kMouseDown);
  }
};

TEST_F(PopUpMenuTest, PressDragReleasePicksTheItemUnderThePointer) {
  PressAt(QPoint(300, 200));
  QPoint currentAtOpen;
  WhenPopUpOpens([&](QMenu* menu) {
    currentAtOpen = menu->actionGeometry(menu->activeAction()).translated(menu->pos()).center();
    QTest::mouseMove(menu->windowHandle(), MenuItemCentre(menu, 4));
    QTest::mouseMove(menu->windowHandle(), MenuItemCentre(menu, 6));
    QTest::mouseRelease(menu->windowHandle(), Qt::LeftButton, {}, MenuItemCentre(menu, 6));
  });
  const int32_t choice = PopUpMenuSelect(1640, 200, 300, 5);
  // The menu number is in the high 16 bits and the 1-based item in the low 16: 1640 * 65536 + 6 =
  // 107479046.
  EXPECT_EQ(choice, (1640 << 16) | 6);
  EXPECT_EQ(GetMenuItemText(1640, choice & 0xFFFF), "Sine");
  EXPECT_FALSE(Button());
  EventRecord event;
  EXPECT_FALSE(TakeInputEvent(event)) << "the choice is the answer, not an event";
}

TEST_F(PopUpMenuTest, TheCurrentItemOpensUnderThePointer) {
  // Item 1 is the first, 5 lies in the middle and 7 is the last, so the menu has to open at a
  // different height for each.
  for (const int16_t current : {1, 5, 7}) {
    SCOPED_TRACE(current);
    PressAt(QPoint(300, 400));
    QRect currentOnScreen;
    QAction* active = nullptr;
    WhenPopUpOpens([&](QMenu* menu) {
      active = menu->activeAction();
      currentOnScreen = menu->actionGeometry(menu->actions()[current - 1]).translated(menu->pos());
      QTest::keyClick(menu, Qt::Key_Escape);
    });
    EXPECT_EQ(PopUpMenuSelect(1640, 400, 300, current), 0) << "Escape answers 0";
    // PopUpMenuSelect takes the vertical coordinate first, so 400, 300 is this same point, here
    // turned into screen coordinates to match menu->pos().
    const QPoint pointer = gDesktop.window->mapToGlobal(QPoint(300, 400));
    EXPECT_EQ(active, MenuRecordOf(1640)->menu->actions()[current - 1]);
    EXPECT_LE(currentOnScreen.top(), pointer.y());
    EXPECT_GE(currentOnScreen.bottom(), pointer.y());
    EXPECT_LE(currentOnScreen.left(), pointer.x());
  }
}

TEST_F(PopUpMenuTest, ThePeriodicTaskRunsWhileThePopUpIsOpen) {
  InstallPeriodicTask(CountRuns, 5000);
  PressAt(QPoint(300, 200));
  // Each time the task ran, the clock moves one more period; the menu closes after five runs.
  auto driver = std::make_shared<QTimer>();
  driver->setInterval(1);
  int expected = 1;
  // Makes the first run due before the menu opens. The timer then adds one period after each of
  // runs 1 to 4, so five periods pass in all and the count ends at exactly 5.
  AdvanceFakeClock(5000);
  QObject::connect(driver.get(), &QTimer::timeout, [&] {
    if (gTaskRuns < expected) return;
    if (gTaskRuns == 5) {
      driver->stop();
      if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        QTest::keyClick(menu, Qt::Key_Escape);
      return;
    }
    AdvanceFakeClock(5000);
    ++expected;
  });
  driver->start();
  EXPECT_EQ(PopUpMenuSelect(1640, 200, 300, 1), 0);
  EXPECT_EQ(gTaskRuns, 5);
}

TEST_F(PopUpMenuTest, AMenuOfThousandsOfItemsScrollsToItsCurrentItemAndPicksIt) {
  ASSERT_TRUE(NewMenu(9347, "Zones"));
  for (int i = 1; i <= 2051; ++i) AppendMenuItemText(9347, "Zone " + std::to_string(i));
  PressAt(QPoint(300, 300));
  QSize size;
  bool currentVisible = false;
  WhenPopUpOpens([&](QMenu* menu) {
    size = menu->size();
    const QRect current = menu->actionGeometry(menu->actions()[2000 - 1]);
    currentVisible = menu->rect().contains(current);
    // Down moves from item 2000 to 2001, so the answer also shows that the keyboard starts from
    // the current item.
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
  });
  EXPECT_EQ(PopUpMenuSelect(9347, 300, 300, 2000), (9347 << 16) | 2001);
  EXPECT_LE(size.height(), 768 + 100) << "one scrolling column, not a wall of columns";
  EXPECT_LT(size.width(), 400);
  EXPECT_TRUE(currentVisible);
}

}  // namespace
