// The engine lock on an atomic flag: no system call on either side, so releasing it from the
// audio thread never wakes anyone through the kernel.
#include "platform/realtime/EngineLock.h"

#include <thread>

#include "platform/realtime/RealtimeThread.h"

std::atomic_flag gEngineLock;
std::atomic<uint32_t> gRealtimeLockWaits{0};

bool TryLockEngine() noexcept { return !gEngineLock.test_and_set(std::memory_order_acquire); }

void LockEngine() noexcept {
  if (IsRealtimeThread()) gRealtimeLockWaits.fetch_add(1, std::memory_order_relaxed);
  // The audio thread holds the lock for one buffer at most; a short spin usually wins,
  // after that the main thread gives its time slice away.
  int spins = 0;
  while (gEngineLock.test_and_set(std::memory_order_acquire)) {
    if (++spins > 64) std::this_thread::yield();
  }
}

void UnlockEngine() noexcept { gEngineLock.clear(std::memory_order_release); }
