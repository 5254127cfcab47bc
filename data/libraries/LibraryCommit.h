// Putting records read from a library file into their library: an append adds them after the
// last record under gEngineLock; a replace (engine stopped) swaps them in and hands back the
// old records, which the caller frees once nothing can reach them. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/realtime/EngineLock.h"

// Appends `read` after slot `count` (the caller has kept it within the maximum). Slots beyond
// the count hold no records; anything found there goes to `old`.
template <typename Record>
void CommitAppend(Record** slots, int32_t& count, std::vector<Record*>& read,
                  std::vector<Record*>& old) {
  LockEngine();
  for (Record* record : read) {
    if (slots[count]) old.push_back(slots[count]);
    slots[count++] = record;
  }
  UnlockEngine();
  read.clear();
}

// Replaces every record of the library by `read`: the engine is stopped.
template <typename Record>
void CommitReplace(Record** slots, int32_t& count, int32_t maximum, std::vector<Record*>& read,
                   std::vector<Record*>& old) {
  for (int32_t i = 0; i < maximum; ++i) {
    if (slots[i]) old.push_back(slots[i]);
    slots[i] = nullptr;
  }
  count = 0;
  for (Record* record : read) slots[count++] = record;
  read.clear();
}

template <typename Record, typename Free>
void FreeRecords(std::vector<Record*>& records, Free free) {
  for (Record* record : records) free(record);
  records.clear();
}
