// gEngineLock: guards what the audio callback reads that the main thread changes in place or
// frees. The callback only ever tries it; the main thread holds it for microseconds.
#pragma once

#include <atomic>
#include <cstdint>

extern std::atomic_flag gEngineLock;
// Blocking acquisitions attempted on a thread marked real-time; never anything but 0 in a
// sound program. Written by any thread, read by tests.
extern std::atomic<uint32_t> gRealtimeLockWaits;

// Audio thread: takes the lock when it is free; false at once when it is held.
bool TryLockEngine() noexcept;
// Main thread: spins (yielding) until the lock is taken. Never called on the audio thread;
// a call from a thread marked real-time is counted in gRealtimeLockWaits.
void LockEngine() noexcept;
// Any thread that holds the lock: releases it.
void UnlockEngine() noexcept;

// Main thread: holds the lock for one scope. Only copies and swaps happen inside: never a
// wait for the user, a menu, a dialog or a file.
class EngineLockHold {
 public:
  EngineLockHold() noexcept { LockEngine(); }
  ~EngineLockHold() { UnlockEngine(); }
  EngineLockHold(const EngineLockHold&) = delete;
  EngineLockHold& operator=(const EngineLockHold&) = delete;
};

// Main thread, debug builds: stops the program when the calling thread holds the lock. The
// loops that wait for the user (tracking, menus, dialogs) and the file opens call it.
void AssertEngineNotHeld() noexcept;
