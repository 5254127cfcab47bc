// The zone colour table as the Zone editor reaches it: an entry by colour number and the
// write of a picked entry that survives a restart.
#pragma once

#include <cstdint>

#include "platform/ui/UiTypes.h"

// The neutral grey a colour bar shows when the table has no such entry.
constexpr RGBColor kMissingZoneColour{0x8000, 0x8000, 0x8000};

// The entry a colour number picks: ((n mod 255) + 255) mod 255, for any number read from a file.
int32_t ZoneColourEntry(int32_t number);

// Main thread: entry `entry` of the zone colour table, or kMissingZoneColour when the table has
// fewer entries.
RGBColor ZoneColourAt(int32_t entry);

// Main thread: stores a picked colour into an entry and writes the table to its file; false
// when the entry does not exist or the file could not be written (the table is then unchanged
// on disk).
bool StoreZoneColour(int32_t entry, const RGBColor& colour);
