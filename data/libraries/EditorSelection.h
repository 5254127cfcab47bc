// The items the editors show, which library loads reset: the zone to edit and the one shown,
// and the current Envelope, Table, Controller and Pattern. Main thread only, but for gZoneToEdit.
#pragma once

#include <atomic>
#include <cstdint>

// 0..gZoneCount - 1. Written by the main thread and, when the windows follow the played zone,
// by the audio thread at note-on.
extern std::atomic<int32_t> gZoneToEdit;
extern int32_t gShownZone;   // the zone the Zone editor shows; differing from gZoneToEdit redraws
extern int32_t gEditedEnvelope;
extern int32_t gEditedTable;
extern int32_t gEditedController;
extern int32_t gCurrentPattern;
