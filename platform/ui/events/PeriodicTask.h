// The periodic task hook: one task on a deadline schedule, run between events, inside the
// tracking loops and inside every nested Qt loop, never re-entered.
#pragma once

#include <cstdint>

// Installs the task with its period; the first run is one period from now (main thread).
void InstallPeriodicTask(void (*task)(), uint32_t periodUs);

void RemovePeriodicTask();

// Runs the task once when its deadline has passed and it is not already running; true when it
// ran. A schedule that fell more than a period behind starts again from now instead of
// running a burst of late ticks (main thread).
bool RunPeriodicTaskIfDue();

// The time of the next run in microseconds of the layer clock, or UINT64_MAX without a task.
uint64_t NextPeriodicDeadline();

// Held around every nested Qt loop (menus, dialogs, file dialogs): while one exists a timer
// keeps the periodic task running; the last one to go activates the desktop window again,
// since a test machine has no window manager to do it (main thread).
struct NestedLoopGuard {
  NestedLoopGuard();
  ~NestedLoopGuard();
  NestedLoopGuard(const NestedLoopGuard&) = delete;
  NestedLoopGuard& operator=(const NestedLoopGuard&) = delete;
};
