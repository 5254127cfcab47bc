// Stand-in of zone control: records the call.
#include "engine/control/ZoneControl.h"

#include "engine/control/NeighbourCalls.h"

void ApplyControlToZones(int32_t mask, int32_t layer, int32_t value) noexcept {
  RecordNeighbourCall(Neighbour::ApplyControlToZones, mask, layer, value);
}
