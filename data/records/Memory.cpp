// Zeroed allocation with the out-of-memory alert.
#include "data/records/Memory.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Stand-in until the window framework's alerts exist.
void AllocationAlertStub() { std::fputs("Not enough memory available!\n", stderr); }

AllocationFailureAlert gAllocationAlert = AllocationAlertStub;
int gFailingAllocations = 0;
int gAllowedAllocations = 0;  // before the failing ones begin

// Whether this allocation is one of the failing ones.
bool Fails() {
  if (gFailingAllocations <= 0) return false;
  if (gAllowedAllocations > 0) {
    --gAllowedAllocations;
    return false;
  }
  --gFailingAllocations;
  return true;
}

}  // namespace

void SetAllocationFailureAlert(AllocationFailureAlert alert) {
  gAllocationAlert = alert ? alert : AllocationAlertStub;
}

void FailNextAllocations(int count) { FailAllocationsAfter(0, count); }

void FailAllocationsAfter(int allowed, int count) {
  gAllowedAllocations = allowed;
  gFailingAllocations = count;
}

void* AllocClear(size_t bytes) {
  void* block = Fails() ? nullptr : std::calloc(1, bytes == 0 ? 1 : bytes);
  if (!block) gAllocationAlert();
  return block;
}

void* AllocTemporary(size_t bytes) {
  if (Fails()) return nullptr;
  return std::malloc(bytes == 0 ? 1 : bytes);
}

void FreeMemory(void* block) { std::free(block); }
