// The budget of the locked audio memory, taken from the machine's physical memory at start-up.
#pragma once

#include <cstdint>

// Without an answer about the physical memory.
constexpr uint32_t kDefaultMemoryBudget = 65000000;

// Any thread: 0.7 of `physicalBytes` as single precision, truncated toward zero, and capped so
// that the block start-up allocates beyond the budget (and its lead-in) still has a 32-bit size.
// A negative `physicalBytes` means no answer: the default budget.
uint32_t ComputeMemoryBudget(int64_t physicalBytes) noexcept;
// Main thread: the machine's physical memory in bytes, or -1 when the system does not say.
int64_t PhysicalMemoryBytes() noexcept;
