// Zones given the Sample Editor's selection: the edited zone takes the selection's region or
// re-derives its own, and a selection dropped on a key becomes a new zone there. Main thread.
#pragma once

#include <cstdint>

#include "data/records/ZoneRecord.h"

// gZones[gZoneToEdit], or null when that lies outside the library.
ZoneRecord* EditedZoneRecord();
// While a selection exists: the edited zone gets its region, the zone's voices jump to the
// new start, the waveform is redrawn and the Zone editor's start and length fields later.
void SetZoneFromSelection();
// The same with the edited zone's own working start and length; needs no selection.
void ResyncZoneRegion();
