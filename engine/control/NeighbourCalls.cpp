// The call record of the stand-ins.
#include "engine/control/NeighbourCalls.h"

// Keeps a log that threads can append to without a lock: each call claims a slot by raising the
// shared count, and counting scans the filled slots. Resetting the count is enough to hide the old
// entries.
NeighbourCall gNeighbourCalls[kNeighbourCallCapacity];
std::atomic<int32_t> gNeighbourCallCount{0};

void RecordNeighbourCall(Neighbour function, int32_t a, int32_t b, int32_t c,
                         int32_t d) noexcept {
  const int32_t slot = gNeighbourCallCount.fetch_add(1, std::memory_order_relaxed);
  if (slot >= 0 && slot < kNeighbourCallCapacity) gNeighbourCalls[slot] = {function, {a, b, c, d}};
}

void ClearNeighbourCalls() noexcept {
  gNeighbourCallCount.store(0, std::memory_order_release);
}

int32_t CountNeighbourCalls(Neighbour function) noexcept {
  const int32_t kept = gNeighbourCallCount.load(std::memory_order_acquire);
  int32_t count = 0;
  // The count keeps rising past the capacity, so the scan stops at whichever is lower.
  for (int32_t i = 0; i < kept && i < kNeighbourCallCapacity; ++i) {
    if (gNeighbourCalls[i].function == function) ++count;
  }
  return count;
}
