// The test tripwire: counts every allocation and free made on a thread marked real-time.
// The plain build replaces the global operator new and delete; the sanitizer build, whose
// runtime owns those, counts through the sanitizer's allocator hooks instead.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>

#include "platform/realtime/EngineLock.h"

extern std::atomic<uint64_t> gRealtimeAllocations;
extern std::atomic<uint64_t> gRealtimeFrees;

// What the real-time threads have allocated, freed and waited for on gEngineLock so far.
struct RealtimeWork {
  uint64_t allocations;
  uint64_t frees;
  uint32_t lockWaits;
};

inline RealtimeWork TakeRealtimeWork() {
  return {gRealtimeAllocations.load(), gRealtimeFrees.load(), gRealtimeLockWaits.load()};
}

// Expects that no real-time thread allocated, freed or waited for the lock since `before`.
inline void ExpectNoRealtimeWorkSince(const RealtimeWork& before) {
  EXPECT_EQ(gRealtimeAllocations.load(), before.allocations);
  EXPECT_EQ(gRealtimeFrees.load(), before.frees);
  EXPECT_EQ(gRealtimeLockWaits.load(), before.lockWaits);
}
