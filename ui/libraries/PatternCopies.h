// A Pattern as the Pattern Library's clipboard holds it: its name and, by value, its elements in
// chain order with its four controller maps; and the new Pattern a Paste or Duplicate makes
// from such an image, with an element chain and links of its own. Main thread.
#pragma once

#include <cstdint>
#include <vector>

#include "data/records/PatternRecord.h"
#include "engine/voices/PatternChainSwap.h"

struct PatternCopy {
  char name[16];
  PatternImage image;  // at most ten elements, however the source chain ran on
};

// The image of the Pattern at 0-based `pattern` as clipboard bytes.
void TakePatternCopy(int32_t pattern, std::vector<unsigned char>& bytes);

// A new Pattern, not in the library, from clipboard bytes: the record, one new block for each
// element after the first, the images copied into them, then every link made again from the
// numbers by data's rules (next links along the new chain, followers by follower number, the
// first element when none has it, maps aimed into the new chain only). Null when the record
// could not be had (the allocation alert) or an element block could not (alert 9; whatever
// was made is freed).
PatternRecord* MakePatternFromCopy(const std::vector<unsigned char>& bytes);
