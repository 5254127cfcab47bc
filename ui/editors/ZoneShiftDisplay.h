// The Shift display of the Zone editor: while Shift is held several panes show a second value
// (position remainders, fine tune, the velocity table, pan and "TOf" of Rec. zones, "Dpt").
#pragma once

#include <cstdint>

// 1 while the panes show the Shift values. A handler sets it to 1 and calls
// ShowNormalZoneValues to have the normal values drawn again. Main thread.
extern int32_t gAlternateZoneValuesShown;

struct ZoneRecord;

// Main thread: the active position panes of the zone (start, length, range, a DynL zone's
// range in pane 28, a Copy zone's offset and length) drawn as positions, or as their
// remainders (`alternate`, the kSamples display's Shift values).
void DrawZoneRegionValues(const ZoneRecord& zone, bool alternate);
// Main thread: each draws only when the other display is up.
void ShowAlternateZoneValues();
void ShowNormalZoneValues();
