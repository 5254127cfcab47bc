// The audio memory budget from the physical memory, read as 64 bits so that machines of 2 GB
// and more get a budget instead of a negative size.
#include "app/MemoryBudget.h"

#include <unistd.h>

#include <algorithm>
#include <limits>

#include "engine/memory/AudioMemory.h"

namespace {

constexpr int64_t kLargestBudget = std::numeric_limits<int32_t>::max() - kStartupBlockExtra - kLeadInBytes;

}  // namespace

uint32_t ComputeMemoryBudget(int64_t physicalBytes) noexcept {
  if (physicalBytes < 0) return kDefaultMemoryBudget;
  const float single = static_cast<float>(physicalBytes);
  const double budget = static_cast<double>(single) * 0.7;
  return static_cast<uint32_t>(std::min<double>(budget, static_cast<double>(kLargestBudget)));
}

int64_t PhysicalMemoryBytes() noexcept {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || pageSize <= 0) return -1;
  return static_cast<int64_t>(pages) * pageSize;
}
