// Zeroed allocation of records and its release. A failed allocation tells the user
// "Not enough memory available!" and returns null; callers take their failure path.
#pragma once

#include <cstddef>

// Main thread only: never called from the audio or MIDI threads.
void* AllocClear(size_t bytes);
void FreeMemory(void* block);
// Main thread: uninitialised memory that may be refused without a word (a preview's sound);
// null when it cannot be had. Freed with FreeMemory.
void* AllocTemporary(size_t bytes);

// The alert shown when an allocation fails; the window framework installs the real alert.
// Until then a stand-in writes the message to stderr.
using AllocationFailureAlert = void (*)();
void SetAllocationFailureAlert(AllocationFailureAlert alert);
// Test hook: the next `count` allocations fail as if memory had run out.
void FailNextAllocations(int count);
// Test hook: after `allowed` more allocations succeed, the `count` following ones fail.
void FailAllocationsAfter(int allowed, int count);
