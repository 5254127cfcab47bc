// A zone of the library put on one key of the shown Preset's selected Voice Layer: the drop of
// a Zone Library row, and the step other windows use when a sample file or a selection becomes
// a zone on a key. Main thread.
#pragma once

#include <cstdint>

// Maps zone `zone` (0-based) onto key `key` (0..127) after taking the layer's undo image. When
// the key held a zone, the keys above it that held the same zone, up to the first that differs,
// lose it. The layer buttons are redrawn, the Zone editor shows the zone (opened when closed)
// and the Preset is marked modified. 1 when mapped; 0, with nothing changed, for a key outside
// 0..127, a zone outside the library or no shown Preset.
int MapZoneToKey(int32_t key, int32_t zone);
