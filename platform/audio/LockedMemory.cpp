// Anonymous mapping, pre-touching and mlock of the audio memory block.
#include "platform/audio/LockedMemory.h"

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Maps a block, writes to its pages, then tries to lock its leading part in RAM. MapLockedBlock
// reports a failed mapping as a null block and a failed lock only through lockResult, so
// UnmapLockedBlock can tell from the block alone what to undo. The two counters force either
// failure for a chosen number of calls.
int gFailingLocks = 0;
int gFailingMaps = 0;

void TouchPages(uint8_t* memory, size_t bytes) noexcept {
  const long page = sysconf(_SC_PAGESIZE);
  const size_t step = page > 0 ? static_cast<size_t>(page) : 4096;
  // Writing (not reading) gives every page a frame of its own; the mapping is already zero.
  for (size_t offset = 0; offset < bytes; offset += step) {
    // The volatile access keeps the compiler from dropping a store of zero into memory that
    // already holds zero.
    reinterpret_cast<volatile uint8_t*>(memory)[offset] = 0;
  }
}

void RaiseLockLimit() noexcept {
  rlimit limit{};
  if (getrlimit(RLIMIT_MEMLOCK, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_MEMLOCK, &limit);
  }
}

}  // namespace

void FailNextMemoryLocks(int count) noexcept { gFailingLocks = count; }

void FailNextMemoryMaps(int count) noexcept { gFailingMaps = count; }

LockedBlock MapLockedBlock(size_t bytes, size_t lockBytes) noexcept {
  LockedBlock block{nullptr, 0, 0, 0};
  if (bytes == 0) return block;
  if (gFailingMaps > 0) {
    --gFailingMaps;
    return block;
  }
  void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) return block;
  block.memory = static_cast<uint8_t*>(memory);
  block.bytes = bytes;
  // A longer lock request is cut to the mapping: 8192 mapped and 10000 asked to be locked give
  // 8192.
  block.lockedBytes = lockBytes < bytes ? lockBytes : bytes;
  TouchPages(block.memory, bytes);
  // This must come before mlock, which is checked against the soft limit.
  RaiseLockLimit();
  if (gFailingLocks > 0) {
    --gFailingLocks;
    block.lockResult = ENOMEM;
  } else if (block.lockedBytes > 0 && mlock(block.memory, block.lockedBytes) != 0) {
    block.lockResult = errno;
  }
  return block;
}

void UnmapLockedBlock(LockedBlock& block) noexcept {
  if (block.memory) {
    if (block.lockResult == 0 && block.lockedBytes > 0) munlock(block.memory, block.lockedBytes);
    munmap(block.memory, block.bytes);
  }
  // With memory null again, a second call on the same block does nothing.
  block = LockedBlock{nullptr, 0, 0, 0};
}
