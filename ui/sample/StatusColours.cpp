// The zone colour of the Status view.
#include "ui/sample/StatusColours.h"

#include "data/records/ColourTables.h"

RGBColor ZoneColourOf(int32_t zone) { return gZoneColours[ColourEntryOf(zone + 1)]; }
