// The Pattern of a pattern-mode zone, chosen on pane 43 from the Pattern menu: a new Pattern,
// the Pattern editor, or one of the Patterns. Click handler step, main thread.
#pragma once

#include <cstdint>

struct ZoneRecord;

// Takes the undo snapshot and pops the Pattern menu up with the zone's Pattern marked.
void ChooseZonePattern(int16_t pane);
// The zone plays the existing 1-based Pattern `number` (with `live` its sounding voices take
// it at once): the pane shows it, the old Pattern's row loses its bullet once no zone plays it
// and the new one's row gets it.
void TakeZonePattern(ZoneRecord& zone, int16_t pane, int32_t number, bool live);
