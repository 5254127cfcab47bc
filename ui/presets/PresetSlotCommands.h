// Preset menu items 6 and 7: a fresh Preset in the current slot, and a stored Preset deleted.
// Main thread, never under gEngineLock.
#pragma once

// Question 44; "Yes" makes a new Preset for the current slot first, then swaps it into the
// slot and the working copy in one hold of gEngineLock and retires the old record. When no
// memory is left nothing changes. The flags clear and the windows show the fresh Preset.
void ClearCurrentPreset();

// The last clicked row's Preset: nothing for an empty slot, alert 62 for the current one;
// otherwise question 45, and "Yes" empties the slot and retires its record.
void DeletePreset();
