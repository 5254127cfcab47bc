/*
 * Checks mapped blocks for size, zeroed content and pages resident in memory, then forces the lock
 * and the mapping to fail in turn. Residency is asked of the system by mincore, not taken from the
 * block's own fields.
 */
#include "platform/audio/LockedMemory.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <vector>

namespace {
size_t ResidentPages(const LockedBlock& block) {
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  // Rounded up, since mincore writes one byte for each page, including a partly used last one.
  std::vector<unsigned char> residency((block.bytes + page - 1) / page);
  // A failed query counts as 0 pages, so the comparisons fail.
  if (mincore(block.memory, block.bytes, residency.data()) != 0) return 0;
  size_t resident = 0;
  for (unsigned char r : residency) resident += r & 1;
  return resident;
}
}  // namespace

TEST(LockedMemory, BlockIsZeroResidentAndLocked) {
  LockedBlock block = MapLockedBlock(1 << 20, 1 << 19);
  ASSERT_NE(block.memory, nullptr);
  EXPECT_EQ(block.bytes, size_t{1} << 20);
  EXPECT_EQ(block.lockedBytes, size_t{1} << 19);
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  EXPECT_EQ(ResidentPages(block), block.bytes / page);
  // The step is just under 4096, so the offset within a page shifts with each probe.
  for (size_t i = 0; i < block.bytes; i += 4093) ASSERT_EQ(block.memory[i], 0);
  UnmapLockedBlock(block);
  EXPECT_EQ(block.memory, nullptr);
}

TEST(LockedMemory, AFailedLockLeavesAResidentUsableBlock) {
  FailNextMemoryLocks(1);
  LockedBlock block = MapLockedBlock(256 * 1024, 256 * 1024);
  ASSERT_NE(block.memory, nullptr);
  EXPECT_NE(block.lockResult, 0);
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  EXPECT_EQ(ResidentPages(block), block.bytes / page);
  block.memory[block.bytes - 1] = 7;
  UnmapLockedBlock(block);
}

TEST(LockedMemory, FailedMappingAndEmptyRequestGiveNoBlock) {
  FailNextMemoryMaps(1);
  LockedBlock block = MapLockedBlock(4096, 4096);
  EXPECT_EQ(block.memory, nullptr);
  block = MapLockedBlock(0, 0);
  EXPECT_EQ(block.memory, nullptr);
  UnmapLockedBlock(block);
}
