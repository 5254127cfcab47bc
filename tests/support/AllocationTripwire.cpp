// The allocation tripwire of the test programs.
#include "tests/support/AllocationTripwire.h"

#include <cstddef>
#include <cstdlib>
#include <new>

#include "platform/realtime/RealtimeThread.h"

// Counts allocations and frees made on threads that IsRealtimeThread reports; other threads
// allocate as usual, uncounted. With the address sanitizer, two hooks registered during static
// initialization do the counting. Otherwise the replaced global operators all lead to
// CountedAllocate and CountedFree, which sit on the C allocator. The counters only grow, so a test
// compares two readings.
std::atomic<uint64_t> gRealtimeAllocations{0};
std::atomic<uint64_t> gRealtimeFrees{0};

#if defined(__SANITIZE_ADDRESS__)

// The sanitizer runtime's allocator hook entry; not every compiler ships its header.
extern "C" int __sanitizer_install_malloc_and_free_hooks(
    void (*malloc_hook)(const volatile void*, size_t), void (*free_hook)(const volatile void*));

namespace {
void CountMalloc(const volatile void*, size_t) {
  // Relaxed order is enough for a bare count, as no other data is published through it.
  if (IsRealtimeThread()) gRealtimeAllocations.fetch_add(1, std::memory_order_relaxed);
}
void CountFree(const volatile void* pointer) {
  if (pointer && IsRealtimeThread()) gRealtimeFrees.fetch_add(1, std::memory_order_relaxed);
}
// The variable exists so that its initializer registers the hooks before main; allocations made
// earlier are not counted.
const int gHooksInstalled = __sanitizer_install_malloc_and_free_hooks(CountMalloc, CountFree);
}  // namespace

#else

namespace {

void* CountedAllocate(size_t bytes, size_t alignment) {
  // Counted before the attempt, so a failed allocation counts too.
  if (IsRealtimeThread()) gRealtimeAllocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which the throwing forms would take for exhausted memory.
  if (bytes == 0) bytes = 1;
  // The size is rounded up to a multiple of the alignment for aligned_alloc: 100 bytes at 64
  // become 128. The plain forms pass alignment 0 and so use malloc.
  void* pointer = alignment > alignof(std::max_align_t)
                      ? std::aligned_alloc(alignment, (bytes + alignment - 1) / alignment * alignment)
                      : std::malloc(bytes);
  return pointer;
}

void CountedFree(void* pointer) {
  if (pointer && IsRealtimeThread()) gRealtimeFrees.fetch_add(1, std::memory_order_relaxed);
  // free accepts memory from both malloc and aligned_alloc, so one function serves every form of
  // delete.
  std::free(pointer);
}

}  // namespace

void* operator new(size_t bytes) {
  if (void* p = CountedAllocate(bytes, 0)) return p;
  throw std::bad_alloc();
}
// Forwards to the single-object form, so an array allocation is counted once.
void* operator new[](size_t bytes) { return operator new(bytes); }
// The nothrow forms hand a null result to the caller instead of throwing.
void* operator new(size_t bytes, const std::nothrow_t&) noexcept { return CountedAllocate(bytes, 0); }
void* operator new[](size_t bytes, const std::nothrow_t&) noexcept {
  return CountedAllocate(bytes, 0);
}
void* operator new(size_t bytes, std::align_val_t alignment) {
  if (void* p = CountedAllocate(bytes, static_cast<size_t>(alignment))) return p;
  throw std::bad_alloc();
}
void* operator new[](size_t bytes, std::align_val_t alignment) {
  return operator new(bytes, alignment);
}
void operator delete(void* p) noexcept { CountedFree(p); }
void operator delete[](void* p) noexcept { CountedFree(p); }
void operator delete(void* p, size_t) noexcept { CountedFree(p); }
void operator delete[](void* p, size_t) noexcept { CountedFree(p); }
void operator delete(void* p, std::align_val_t) noexcept { CountedFree(p); }
void operator delete[](void* p, std::align_val_t) noexcept { CountedFree(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { CountedFree(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { CountedFree(p); }
// The language calls this form when a constructor throws inside a nothrow new expression.
void operator delete(void* p, const std::nothrow_t&) noexcept { CountedFree(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { CountedFree(p); }

#endif
