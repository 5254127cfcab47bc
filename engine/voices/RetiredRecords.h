// Records taken out of a library while voices may still read them: a Cut moves the record's
// block here instead of freeing it, and the periodic task frees it once no active voice can
// reach it. StopAudio and quit free what is left. Main thread, every function.
#pragma once

#include <cstddef>
#include <cstdint>

// Hands `block` (allocated with AllocClear, `bytes` long) to the list, outside gEngineLock;
// null does nothing.
void RetireRecord(void* block, size_t bytes);
// Periodic task: frees, under one hold of gEngineLock for the check, every block no active
// voice reaches (zone pointers, envelope runners, modulation slots' Controller and Table
// pointers, pattern element links, the zone copy's curve and Table pointers).
void FreeUnreachableRecords();
// Engine stopped, or at quit: frees every block on the list.
void FreeAllRetiredRecords() noexcept;
// Blocks waiting on the list (tests).
int32_t RetiredRecordCount();
