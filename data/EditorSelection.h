// The items the editors show, which library loads reset: the zone to edit and the one shown,
// and the current Envelope, Table, Controller and Pattern. Main thread only.
#pragma once

#include <cstdint>

extern int32_t gZoneToEdit;  // 0..gZoneCount - 1
extern int32_t gShownZone;   // the zone the Zone editor shows; differing from gZoneToEdit redraws
extern int32_t gEditedEnvelope;
extern int32_t gEditedTable;
extern int32_t gEditedController;
extern int32_t gCurrentPattern;
