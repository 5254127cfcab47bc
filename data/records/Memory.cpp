// Zeroed allocation with the out-of-memory alert.
#include "data/records/Memory.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Stand-in until the window framework's alerts exist.
void AllocationAlertStub() { std::fputs("Not enough memory available!\n", stderr); }

AllocationFailureAlert gAllocationAlert = AllocationAlertStub;
int gFailingAllocations = 0;

}  // namespace

void SetAllocationFailureAlert(AllocationFailureAlert alert) {
  gAllocationAlert = alert ? alert : AllocationAlertStub;
}

void FailNextAllocations(int count) { gFailingAllocations = count; }

void* AllocClear(size_t bytes) {
  void* block = nullptr;
  if (gFailingAllocations > 0) {
    --gFailingAllocations;
  } else {
    block = std::calloc(1, bytes == 0 ? 1 : bytes);
  }
  if (!block) gAllocationAlert();
  return block;
}

void* AllocTemporary(size_t bytes) {
  if (gFailingAllocations > 0) {
    --gFailingAllocations;
    return nullptr;
  }
  return std::malloc(bytes == 0 ? 1 : bytes);
}

void FreeMemory(void* block) { std::free(block); }
