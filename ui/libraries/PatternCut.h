// What a Cut in the Pattern Library does to the zones and voices that play Patterns, and how the
// cut Pattern is let go. Main thread.
#pragma once

#include <cstdint>

#include "data/records/PatternRecord.h"

// Whether a zone of any type in play mode 4 or 5 plays the Pattern at 0-based `pattern` (the
// Cut's question is asked for it).
bool ZonesPlayPattern(int32_t pattern);

// Under gEngineLock, after the Pattern at 0-based `cut` left the library and the slots above
// it moved down: every zone in play mode 4 or 5 that played it plays the Pattern after it (the
// one before when it was the last), and each of that zone's voices (found by its zone pointer,
// at most 128 visited) takes a copy of that Pattern's first element, its Pattern and the play
// position as where its element began; numbers above the cut one go down by one; zones in
// other play modes get number 1. Every zone's Pattern and first element are then fetched again
// from its number. Never allocates.
void RenumberAfterPatternCutHeld(int32_t cut) noexcept;

// The cut Pattern with its element blocks to the retire list as one group.
void RetirePattern(void* pattern);
