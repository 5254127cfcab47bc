// The test tripwire: counts every allocation and free made on a thread marked real-time.
// The plain build replaces the global operator new and delete; the sanitizer build, whose
// runtime owns those, counts through the sanitizer's allocator hooks instead.
#pragma once

#include <atomic>
#include <cstdint>

extern std::atomic<uint64_t> gRealtimeAllocations;
extern std::atomic<uint64_t> gRealtimeFrees;
