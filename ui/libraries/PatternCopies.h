// A Pattern as the Pattern Library's clipboard holds it: its name and, by value, its elements in
// chain order with its four controller maps; and the new Pattern a Paste or Duplicate makes
// from such an image, with an element chain and links of its own. Main thread.
#pragma once

#include <cstdint>

#include "data/records/PatternRecord.h"
#include "engine/voices/PatternChainSwap.h"

struct PatternCopy {
  char name[16];
  PatternImage image;  // at most ten elements, however the source chain ran on
};

// The image of a Pattern as clipboard bytes (sizeof(PatternCopy) of them).
void TakePatternCopy(const void* pattern, unsigned char* image);

// A new Pattern, not in the library, from clipboard bytes (sizeof(PatternCopy)): the record, one new block for each
// element after the first, the images copied into them, then every link made again from the
// numbers by data's rules (next links along the new chain, followers by follower number, the
// first element when none has it, maps aimed into the new chain only). Null when the record
// could not be had (the allocation alert) or an element block could not (alert 9; whatever
// was made is freed).
void* MakePatternFromCopy(const unsigned char* image);
