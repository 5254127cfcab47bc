/*
 * Takes and releases the one engine lock from two threads to show who gets it, who waits and which
 * waits are counted. Joins or a stage counter put the threads' steps in order. The lock is shared
 * by the tests, so each of them has to leave it free.
 */
#include "platform/realtime/EngineLock.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/realtime/RealtimeThread.h"

TEST(EngineLock, TryLockFailsWhileHeldAndSucceedsAfterRelease) {
  LockEngine();
  bool tookIt = true;
  std::thread audio([&] { tookIt = TryLockEngine(); });
  audio.join();
  EXPECT_FALSE(tookIt);
  UnlockEngine();
  std::thread again([&] {
    tookIt = TryLockEngine();
    if (tookIt) UnlockEngine();
  });
  again.join();
  EXPECT_TRUE(tookIt);
}

TEST(EngineLock, BlockingLockOnARealtimeThreadIsCounted) {
  // The counter is global, so the checks compare with its value at the start.
  const uint32_t before = gRealtimeLockWaits.load();
  LockEngine();
  UnlockEngine();
  EXPECT_EQ(gRealtimeLockWaits.load(), before);
  std::thread audio([] {
    MarkRealtimeThread(true);
    LockEngine();
    UnlockEngine();
    EXPECT_TRUE(TryLockEngine());
    UnlockEngine();
  });
  audio.join();
  // The blocking lock on the marked thread adds one; the successful try adds nothing.
  EXPECT_EQ(gRealtimeLockWaits.load(), before + 1);
}

TEST(EngineLock, MainThreadWaitsForTheAudioThreadToRelease) {
  std::atomic<int32_t> stage{0};
  std::atomic<bool> mainHasLock{false};
  std::thread audio([&] {
    ASSERT_TRUE(TryLockEngine());
    stage = 1;
    while (stage.load() != 2) std::this_thread::yield();
    // The main thread is inside LockEngine and cannot have the lock yet.
    EXPECT_FALSE(mainHasLock.load());
    UnlockEngine();
  });
  while (stage.load() != 1) std::this_thread::yield();
  stage = 2;
  LockEngine();
  mainHasLock = true;
  UnlockEngine();
  audio.join();
}
