// The structural edits of a Pattern's chain: an element added, an element deleted, a follower
// chosen and the whole Pattern rebuilt from an image, each kept safe for the voices playing it.
#pragma once

#include <cstdint>

#include "data/records/PatternRecord.h"
#include "engine/voices/PatternChainSwap.h"

// Every function below runs on the main thread and shows nothing; the editor shows the alerts.

enum class ChainEdit {
  kDone,
  kUnchanged,         // nothing to do: 10 elements, the first element, a place beyond the chain
  kVoicesSounding,    // a self-following element while voices sound (alert 24)
  kMemoryRanOut,      // the Pattern stays as it was
};

// Appends a new element (offset 0, length 441, no repeats, pitch and amplitude 1, centred,
// forward) after the last one, which now leads and hands over to it; the new one follows the
// first element.
ChainEdit AddPatternElement(PatternRecord& pattern);

// Deletes the element at chain place `place` (0-based, 1 or more): those that followed it take
// its follower (when it followed itself: the element after it, or the first when it was last),
// the rest keep their followers; maps aimed at it lose their target, maps aimed at later
// elements keep theirs. A self-following element is refused while voices sound.
ChainEdit DeletePatternElement(PatternRecord& pattern, int place);

// The element at `place` (0-based) follows the element numbered `number`; nothing for a place
// or number beyond the chain.
void SetElementFollower(PatternRecord& pattern, int place, int32_t number);

// The Pattern becomes the image (paste, undo, redo); nothing for an image whose count is
// outside 1..10.
ChainEdit RebuildPatternFromImage(PatternRecord& pattern, const PatternImage& image);

// The element at chain place `place` (0-based) along the next links, null beyond the chain.
PatternElement* ElementAtPlace(PatternRecord& pattern, int place);
