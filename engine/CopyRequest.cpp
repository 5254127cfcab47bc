// Stand-in of the copy requests: records the zone's index.
#include "engine/CopyRequest.h"

#include "engine/NeighbourCalls.h"

void PostCopyRequest(ZoneRecord* zone) noexcept {
  RecordNeighbourCall(Neighbour::PostCopyRequest, zone ? zone->index : -1);
}
