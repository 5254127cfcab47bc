// The Shift display of the Zone editor: while Shift is held several panes show a second value
// (position remainders, fine tune, the velocity table, pan and "TOf" of Rec. zones, "Dpt").
#pragma once

#include <cstdint>

// 1 while the panes show the Shift values. A handler sets it to 1 and calls
// ShowNormalZoneValues to have the normal values drawn again. Main thread.
extern int32_t gAlternateZoneValuesShown;

// Main thread: each draws only when the other display is up.
void ShowAlternateZoneValues();
void ShowNormalZoneValues();
