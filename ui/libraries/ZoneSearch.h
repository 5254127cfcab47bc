// Find and Find Next of the Edit menu (items 19 and 20) with the Zone Library selection: the
// stored Presets searched in slot order, layer by layer and key by key, for the selected zone;
// each hit shown in the Setup window with its key blinking. Main thread.
#pragma once

#include <cstdint>

struct ZoneSearch {
  int32_t active = 0;  // 1 from a successful Find to the end of the search
  int32_t preset = 0;
  int32_t layer = 0;
  int32_t key = 0;
};

extern ZoneSearch gZoneSearch;

// The first key of any Preset that holds the selected zone; none: the beep (10) and Find Next
// disabled. Nothing without a selected zone.
void FindZoneInPresets();
// The next run of keys after the last hit that holds the selected zone, found at its lowest
// key; none: the beep (2), the remembered place the last key of the last layer of the last
// Preset and Find Next disabled. Nothing without an active search.
void FindNextZoneInPresets();
