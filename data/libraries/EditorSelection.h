// The items the editors show, which library loads reset: the zone to edit and the one shown,
// and the current Envelope, Table, Controller and Pattern. Main thread only, but for the atomics.
#pragma once

#include <atomic>
#include <cstdint>

// 0..gZoneCount - 1. Written by the main thread and, when the windows follow the played zone,
// by the audio thread at note-on.
extern std::atomic<int32_t> gZoneToEdit;
extern int32_t gShownZone;   // the zone the Zone editor shows; differing from gZoneToEdit redraws
extern int32_t gEditedEnvelope;
// The Table the Table editor shows. Written by the main thread; read by the audio thread's
// control, which tells the editor through gTableValuesChanged when it wrote into that Table.
extern std::atomic<int32_t> gEditedTable;
// The Table control asks the Table editor to show ("Select Table"); the periodic task shows it
// when it differs from gEditedTable. Written by the audio thread, read by the main thread.
extern std::atomic<int32_t> gRequestedTable;
// 1: control or modulation wrote into the edited Table; the periodic task redraws and clears
// it. Set by the audio thread, cleared by the main thread.
extern std::atomic<int32_t> gTableValuesChanged;
extern int32_t gEditedController;
extern int32_t gCurrentPattern;
