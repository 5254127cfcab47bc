// The periodic task runs on its schedule between events, inside tracking loops and inside nested
// Qt loops, and is never re-entered.
#include <QDialog>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "platform/ui/windows/Desktop.h"
#include "platform/ui/events/MouseTracking.h"
#include "platform/ui/events/PeriodicTask.h"
#include "platform/ui/windows/QtDesktop.h"
#include "platform/Clock.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

// Installs a counting task with a 5 ms period and checks when it runs: in event waits, in tracking
// loops and in Qt's own menu and dialog loops. The task tries to start itself again on each run,
// and gDeepest records whether that ever worked. Time is the fake clock, so the number of runs
// follows from how far the clock moved. In nested loops DriveNestedLoop moves it, and a
// NestedLoopGuard has to be alive around exec() for the task to run there.
int gRuns = 0;
int gDepth = 0;
int gDeepest = 0;

void CountingTask() {
  ++gRuns;
  ++gDepth;
  // Stays at 1 as long as neither call below enters the task again.
  gDeepest = std::max(gDeepest, gDepth);
  // A task that pumps (its drawing may wait for the mouse) must not run itself again.
  RunPeriodicTaskIfDue();
  EventRecord event;
  WaitNextEvent(event, 0);
  --gDepth;
}

class PeriodicTaskTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    // The counters are globals and keep the last test's values, so they are cleared before the
    // task is installed and can run.
    gRuns = 0;
    gDepth = 0;
    gDeepest = 0;
    InstallPeriodicTask(CountingTask, 5000);
  }

  // Inside a nested loop: each time the task has run, the fake clock moves one period; after
  // `target` runs the loop is left. A generous real-time bound stops a broken hook.
  static void DriveNestedLoop(int target, std::function<void()> leave) {
    struct Drive {
      QTimer driver;
      QTimer bound;
      int expected = 0;
      int goal = 0;
    };
    // Both timers have to outlive this function, because they fire later, inside the exec() that
    // the caller starts.
    auto drive = std::make_shared<Drive>();
    // With gRuns at 0 and a target of 5, the goal is 5 and the first run to wait for is 1. Each
    // run seen moves the clock one more period, and the fifth leaves the loop without moving it,
    // so exactly five runs happen.
    drive->goal = gRuns + target;
    AdvanceFakeClock(5000);
    drive->expected = gRuns + 1;
    drive->driver.setInterval(1);
    drive->bound.setSingleShot(true);
    QObject::connect(&drive->bound, &QTimer::timeout, [leave] { leave(); });
    // Captures a plain pointer: a shared one held by the timer's own connection would keep the
    // object alive forever.
    QObject::connect(&drive->driver, &QTimer::timeout, [raw = drive.get(), leave] {
      if (gRuns < raw->expected) return;
      if (gRuns >= raw->goal) {
        raw->driver.stop();
        raw->bound.stop();
        leave();
        return;
      }
      AdvanceFakeClock(5000);
      ++raw->expected;
    });
    drive->driver.start();
    // This is 5000 ms of real time, unlike the 5000 microseconds of the fake clock above.
    drive->bound.start(5000);
    gDrive = drive;
  }

  void TearDown() override {
    // Destroys the timers first, so that none can fire into a menu or dialog of a finished test.
    gDrive.reset();
    DesktopTest::TearDown();
  }

  // Held as void because Drive is local to the function. The shared pointer still remembers how to
  // delete it.
  static inline std::shared_ptr<void> gDrive;
};

TEST_F(PeriodicTaskTest, RunsEveryPeriodBetweenEvents) {
  EventRecord event;
  EXPECT_FALSE(WaitNextEvent(event, 6));  // 100 ms
  // Six ticks are 100 ms, and 100 / 5 = 20 runs.
  EXPECT_EQ(gRuns, 20);
  EXPECT_EQ(gDeepest, 1);
}

TEST_F(PeriodicTaskTest, ALateScheduleStartsAgainInsteadOfBursting) {
  AdvanceFakeClock(1000000);
  EventRecord event;
  WaitNextEvent(event, 0);
  // One second late means 200 missed periods, but the task runs once and the next deadline counts
  // from now.
  EXPECT_EQ(gRuns, 1);
  EXPECT_EQ(NextPeriodicDeadline(), Microseconds() + 5000);
}

TEST_F(PeriodicTaskTest, RunsInsideATrackingLoop) {
  OpenWindow(100, 100, 200, 150);
  QTest::mousePress(DesktopHandle(), Qt::LeftButton, {}, QPoint(150, 140));
  EventRecord event;
  ASSERT_TRUE(TakeInputEvent(event));
  const int before = gRuns;
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(StillDown());
  EXPECT_EQ(gRuns - before, 10) << "each StillDown waits for the next 5 ms tick";
  QTest::mouseRelease(DesktopHandle(), Qt::LeftButton, {}, QPoint(150, 140));
  EXPECT_FALSE(StillDown());
}

TEST_F(PeriodicTaskTest, RunsWhileAMenuIsOpen) {
  QMenu menu;
  menu.addAction("One");
  const int before = gRuns;
  DriveNestedLoop(5, [&menu] { menu.close(); });
  {
    // The guard's scope covers just the exec() call, so the task is driven by it only while the
    // menu's loop runs.
    NestedLoopGuard guard;
    menu.exec(QPoint(200, 200));
  }
  EXPECT_EQ(gRuns - before, 5);
  EXPECT_EQ(gDeepest, 1);
}

TEST_F(PeriodicTaskTest, RunsWhileAModalDialogIsOpenAndTheDesktopIsActiveAfterIt) {
  QDialog dialog(gDesktop.window);
  dialog.resize(200, 100);
  const int before = gRuns;
  DriveNestedLoop(5, [&dialog] { dialog.reject(); });
  {
    NestedLoopGuard guard;
    dialog.exec();
  }
  EXPECT_EQ(gRuns - before, 5);
  // Lets Qt handle the pending change of active window before the focus is checked.
  QCoreApplication::processEvents();
  EXPECT_EQ(QGuiApplication::focusWindow(), gDesktop.window->windowHandle());
}

TEST_F(PeriodicTaskTest, OutsideAnyGuardNoTimerRunsIt) {
  // Makes the task due, so that zero runs can't be explained by the schedule.
  AdvanceFakeClock(5000);
  QCoreApplication::processEvents();
  EXPECT_EQ(gRuns, 0) << "only the pump and nested-loop guards run the task";
}

}  // namespace
