// Stand-in of zone control: records the call.
#include "engine/ZoneControl.h"

#include "engine/NeighbourCalls.h"

void ApplyControlToZones(int32_t mask, int32_t layer, int32_t value) noexcept {
  RecordNeighbourCall(Neighbour::ApplyControlToZones, mask, layer, value);
}
