// The Sample Library's display order and banks.
#include "data/samples/SampleLibraryView.h"

#include <algorithm>
#include <span>

#include "data/hooks/DataUiHooks.h"

// Holds the display order and the start of the shown bank, and puts both back to their initial
// state for a library of gSampleFileCount entries.
int32_t gSampleSortIndex[kMaxSampleFiles];
int32_t gSampleBankStart;

namespace {
constexpr const char* kBankItems[] = {"B: 512-1024",  "C: 1024-1536", "D: 1536-2048",
                                      "E: 2048-2560", "F: 2560-3072", "G: 3072-3584",
                                      "H: 3584-4096"};
}  // namespace

void ResetSampleLibraryView() {
  for (int32_t i = 0; i < kMaxSampleFiles; ++i) gSampleSortIndex[i] = i;
  // Whole banks of 512 decide the menu: 1,300 entries give 2 items, B and C. A full 4,096 give 8,
  // clamped to the 7 items of kBankItems.
  const int32_t banks = std::clamp<int32_t>(gSampleFileCount / kSampleBankSize, 0, 7);
  SetSampleBankItems(std::span<const char* const>(kBankItems, static_cast<size_t>(banks)));
  gSampleBankStart = 0;
}
