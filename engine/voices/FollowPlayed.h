// The windows following what is played: the zone chosen for the Zone editor and the
// preference that lets note-on choose it.
#pragma once

#include <atomic>
#include <cstdint>

#include "data/libraries/EditorSelection.h"  // gZoneToEdit

// Non-zero: the windows follow the layer and zone played (the preferences' Options item 5).
// Written by the main thread, read by the audio thread.
extern std::atomic<int32_t> gFollowPlayedLayer;
