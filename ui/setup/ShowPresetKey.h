// Showing a stored Preset in place for the zone search, and returning to the working copy.
#pragma once

#include <cstdint>

// Shows Preset n (0..127) with `layer` selected and the keyboard scrolled to `key`. The stored
// slot itself is shown and edited, except for the current slot, whose working copy is shown
// (editing a second copy would be lost at the next Store). Nothing happens for an empty slot
// or a layer or key out of range.
void ShowPresetKey(int32_t n, int32_t layer, int32_t key);

// When stored Preset `slot` is the one shown in place, the window returns to the working copy.
// Whoever clears or deletes a slot calls this first, so that the window never shows a freed
// record.
void ShowWorkingCopyIfShowing(int32_t slot);

// The keyboard's first key that shows `key`: 0 up to key 30, else the octave 30 keys below
// it, at most 60.
int32_t FirstKeyShowing(int32_t key);
