// Giving the zones of the selected layer back the unmodulated value of one destination, when
// the destination loses its Controller or its slot. Main thread.
#pragma once

#include <cstdint>

#include "data/records/PresetRecord.h"

// `mask` is the one-bit RoutingMask of the destination; any other mask changes nothing. Each
// zone of the selected layer of the shown Preset is restored once (a run of keys, gaps
// included, counts once), all in one hold of gEngineLock.
void ResetModulationDestination(int32_t mask);
// The same walk over `layer` of `preset` for a caller that holds gEngineLock already.
void ResetModulationDestinationHeld(const PresetRecord& preset, int32_t layer, int32_t mask);
