// The sample-file mode of a stored Preset, chosen in its Presets list row by where the mouse is.
#pragma once

#include <cstdint>

// The pop-up of the mode: item mode + 3.
extern const int16_t gPresetFileModeMenu;

// Main thread, in window 8's port while the mouse is down on row `row`. Nothing for an empty
// slot, a row outside 0..127 or the mouse at 140 or left of it. From 141 to 184 (the mark
// column) the pop-up chooses the mode, starting at the current one; right of it the mode stays.
// Then the slot's mode is written and its row rewritten; for the current Preset's slot the
// working copy takes the slot's mode and `created` and counts as changed.
void SetPresetSampleMode(int32_t row);
