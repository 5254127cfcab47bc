// The engine lock on an atomic flag: no system call on either side, so releasing it from the
// audio thread never wakes anyone through the kernel.
#include "platform/realtime/EngineLock.h"

#include <cassert>
#include <thread>

#include "platform/realtime/RealtimeThread.h"

std::atomic_flag gEngineLock;
std::atomic<uint32_t> gRealtimeLockWaits{0};

namespace {
// Whether this thread took the lock with LockEngine and has not released it yet.
thread_local bool tHeldHere = false;
}  // namespace

bool TryLockEngine() noexcept { return !gEngineLock.test_and_set(std::memory_order_acquire); }

void LockEngine() noexcept {
  if (IsRealtimeThread()) gRealtimeLockWaits.fetch_add(1, std::memory_order_relaxed);
  // The audio thread holds the lock for one buffer at most; a short spin usually wins,
  // after that the main thread gives its time slice away.
  int spins = 0;
  while (gEngineLock.test_and_set(std::memory_order_acquire)) {
    if (++spins > 64) std::this_thread::yield();
  }
  tHeldHere = true;
}

void UnlockEngine() noexcept {
  tHeldHere = false;
  gEngineLock.clear(std::memory_order_release);
}

void AssertEngineNotHeld() noexcept { assert(!tHeldHere && "gEngineLock held across a wait"); }
