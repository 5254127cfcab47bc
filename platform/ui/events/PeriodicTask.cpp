// The periodic task's deadline schedule, its re-entry guard and the guard of nested Qt loops.
#include "platform/ui/events/PeriodicTask.h"

#include "platform/ui/windows/QtDesktop.h"
#include "platform/Clock.h"

namespace {

void (*gTask)() = nullptr;
uint64_t gPeriodUs = 5000;
uint64_t gDeadline = 0;
bool gTaskRunning = false;
int gNestedLoopDepth = 0;

}  // namespace

void InstallPeriodicTask(void (*task)(), uint32_t periodUs) {
  gTask = task;
  // A zero period would never move the deadline forward.
  gPeriodUs = periodUs > 0 ? periodUs : 1;
  gDeadline = Microseconds() + gPeriodUs;
}

void RemovePeriodicTask() { gTask = nullptr; }

bool RunPeriodicTaskIfDue() {
  if (gTask == nullptr || gTaskRunning) return false;
  const uint64_t now = Microseconds();
  if (now < gDeadline) return false;
  // Counting from the old deadline, not from now, keeps the rhythm free of drift. With period
  // 5000, deadline 10000 and now 19000 it becomes 15000 and the next call catches up; with now
  // 21000 the line below sets 26000.
  gDeadline += gPeriodUs;
  if (gDeadline + gPeriodUs <= now) gDeadline = now + gPeriodUs;
  gTaskRunning = true;
  gTask();
  gTaskRunning = false;
  return true;
}

uint64_t NextPeriodicDeadline() { return gTask != nullptr ? gDeadline : UINT64_MAX; }

NestedLoopGuard::NestedLoopGuard() {
  // Guards nest: the outermost one starts the timer and the last one destroyed stops it.
  if (++gNestedLoopDepth == 1 && gDesktop.nestedLoopTimer != nullptr) gDesktop.nestedLoopTimer->start();
}

NestedLoopGuard::~NestedLoopGuard() {
  if (--gNestedLoopDepth > 0) return;
  if (gDesktop.nestedLoopTimer != nullptr) gDesktop.nestedLoopTimer->stop();
  ActivateDesktop();
}
