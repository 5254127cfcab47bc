// The Pattern of a pattern-mode zone, chosen on pane 43 from the Pattern menu: a new Pattern,
// the Pattern editor, or one of the Patterns. Click handler step, main thread.
#pragma once

#include <cstdint>

// Takes the undo snapshot and pops the Pattern menu up with the zone's Pattern marked.
void ChooseZonePattern(int16_t pane);
