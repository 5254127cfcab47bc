// The audio memory block: an anonymous zero-filled mapping whose pages are touched at once
// and whose first part is locked in RAM, so that the audio callbacks never wait for paging.
#pragma once

#include <cstddef>
#include <cstdint>

struct LockedBlock {
  uint8_t* memory;     // null when the mapping failed
  size_t bytes;        // mapped bytes
  size_t lockedBytes;  // bytes asked to be locked from the start
  int32_t lockResult;  // 0 when locked, else the system's error number
};

// Main thread, engine stopped: maps `bytes` zero-filled bytes, writes to every page so that
// it is resident, raises the soft locked-memory limit to the hard one and locks the first
// `lockBytes` (at most `bytes`). A lock that fails leaves the block usable and resident.
LockedBlock MapLockedBlock(size_t bytes, size_t lockBytes) noexcept;
// Main thread, engine stopped: unlocks and unmaps the block and empties `block`.
void UnmapLockedBlock(LockedBlock& block) noexcept;

// Test hook, main thread: the next `count` lock attempts fail as the default limit makes them.
void FailNextMemoryLocks(int count) noexcept;
// Test hook, main thread: the next `count` mappings fail as if memory had run out.
void FailNextMemoryMaps(int count) noexcept;
