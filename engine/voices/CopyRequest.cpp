// Stand-in of the copy requests: records the zone's index.
#include "engine/voices/CopyRequest.h"

#include "engine/control/NeighbourCalls.h"

void PostCopyRequest(ZoneRecord* zone) noexcept {
  RecordNeighbourCall(Neighbour::PostCopyRequest, zone ? zone->index : -1);
}
