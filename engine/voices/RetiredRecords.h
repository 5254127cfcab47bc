// Records taken out of a library while voices may still read them: a Cut moves the record's
// block here instead of freeing it, and the periodic task frees it once no active voice can
// reach it. StopAudio and quit free what is left. Main thread, every function.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Hands `block` (allocated with AllocClear, `bytes` long) to the list, outside gEngineLock;
// null does nothing.
void RetireRecord(void* block, size_t bytes);
// Hands blocks that point into each other (a Pattern and its element blocks, bytes[i] long
// each) to the list as one group: none of them is freed while a voice reaches any of them.
// Null blocks are skipped.
void RetireRecordGroup(std::span<void* const> blocks, std::span<const size_t> bytes);
// Periodic task: frees, under one hold of gEngineLock for the check, every block no active
// voice reaches (zone pointers, envelope runners, modulation slots' Controller and Table
// pointers, pattern element links, the zone copy's curve and Table pointers).
void FreeUnreachableRecords();
// Engine stopped, or at quit: frees every block on the list.
void FreeAllRetiredRecords() noexcept;
// Blocks waiting on the list (tests).
int32_t RetiredRecordCount();
