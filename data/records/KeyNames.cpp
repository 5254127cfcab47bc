// The key names.
#include "data/records/KeyNames.h"

#include <cstdio>

char gKeyNames[kKeyNameCount][kKeyNameSize];

void BuildKeyNames() {
  // Natural notes end in a space to match the sharps' width: key 0 gives "C-2 ", key 1 gives
  // "C#-2".
  static constexpr const char* kFormats[12] = {"C%d ", "C#%d", "D%d ", "D#%d", "E%d ", "F%d ",
                                               "F#%d", "G%d ", "G#%d", "A%d ", "A#%d", "B%d "};
  for (int k = 0; k < kKeyNameCount; ++k)
    std::snprintf(gKeyNames[k], kKeyNameSize, kFormats[k % 12], k / 12 - 2);
}
