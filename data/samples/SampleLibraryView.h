// How the Sample Library window shows its entries: the display order and the first entry of
// the shown bank of 512. Main thread only.
#pragma once

#include <cstdint>

#include "data/libraries/Libraries.h"

constexpr int32_t kSampleBankSize = 512;

extern int32_t gSampleSortIndex[kMaxSampleFiles];  // position i shows entry gSampleSortIndex[i]
extern int32_t gSampleBankStart;

// After the Sample Library was read: the identity order, bank 0, and the bank menu items
// "B: 512-1024" .. "H: 3584-4096" for count / 512 (at least 1, at most 7).
void ResetSampleLibraryView();
