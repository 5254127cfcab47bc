// The zone colour table as the Zone editor reaches it: an entry by colour number and the
// write of a picked entry that survives a restart.
#pragma once

#include <cstdint>

#include "platform/ui/UiTypes.h"

// The neutral grey a colour bar shows when the table has no such entry.
constexpr RGBColor kMissingZoneColour{0x8000, 0x8000, 0x8000};

// Main thread: entry `entry` of the zone colour table, or kMissingZoneColour outside it.
RGBColor ZoneColourAt(int32_t entry);

// Main thread: stores a picked colour into an entry and writes the table to its file; a file
// that cannot be written is reported (the colour stays for this run). False, with nothing
// changed, for an entry outside the table.
bool StoreZoneColour(int32_t entry, const RGBColor& colour);
