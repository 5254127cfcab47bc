// StillDown, WaitMouseUp, GetMouse and the wait for a move, a release or a timeout.
#include "platform/ui/events/MouseTracking.h"

#include <algorithm>

#include "platform/realtime/EngineLock.h"
#include "platform/ui/events/PeriodicTask.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/windows/QtDesktop.h"
#include "platform/Clock.h"

namespace {

constexpr uint64_t kTickUs = 1000000 / 60;

// Lets Qt run until input arrives or the next periodic tick, running the task when it is due.
void PumpOneTick() {
  PumpQt(0);
  FlushHeldKeyUp(false);
  if (MouseEventQueued()) return;
  RunPeriodicTaskIfDue();
  if (MouseEventQueued()) return;
  const uint64_t now = Microseconds();
  uint64_t wakeAt = std::min(NextPeriodicDeadline(), HeldKeyUpDeadline());
  if (wakeAt == UINT64_MAX) wakeAt = now + kTickUs;
  PumpQt(wakeAt > now ? wakeAt - now : 0);
  FlushHeldKeyUp(false);
  RunPeriodicTaskIfDue();
}

}  // namespace

bool StillDown() {
  AssertEngineNotHeld();
  if (MouseEventQueued()) return false;
  PumpOneTick();
  return !MouseEventQueued();
}

bool WaitMouseUp() {
  const bool down = StillDown();
  if (!down) TakeQueuedMouseUp();
  return down;
}

void GetMouse(Point* local) {
  if (local == nullptr) return;
  *local = GetGlobalMouse();
  GlobalToLocal(local);
}

MouseWait WaitForMouseMoveOrRelease(uint32_t timeoutTicks) {
  AssertEngineNotHeld();
  // A move counts when it came after the press or after the previous wait ended, even when Qt
  // delivered it before this call.
  static uint64_t movesAtLastReturn = 0;
  const uint64_t moves = std::max(movesAtLastReturn, MouseMoveCountAtPress());
  const uint64_t end = TickTimeUs(TickCount() + static_cast<uint64_t>(timeoutTicks));
  auto finish = [](MouseWait result) {
    movesAtLastReturn = MouseMoveCount();
    return result;
  };
  for (;;) {
    if (MouseEventQueued() || !Button()) return finish(MouseWait::kReleased);
    if (MouseMoveCount() != moves) return finish(MouseWait::kMoved);
    const uint64_t now = Microseconds();
    if (now >= end) return finish(MouseWait::kTimedOut);
    PumpQt(0);
    FlushHeldKeyUp(false);
    RunPeriodicTaskIfDue();
    if (MouseEventQueued() || MouseMoveCount() != moves) continue;
    const uint64_t wakeAt = std::min({end, NextPeriodicDeadline(), HeldKeyUpDeadline()});
    PumpQt(wakeAt > Microseconds() ? wakeAt - Microseconds() : 0);
  }
}
