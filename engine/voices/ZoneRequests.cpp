// The request rings and the DynL request of note-on.
#include "engine/voices/ZoneRequests.h"

// Holds the rings for two kinds of zone request and fills the single DynL slot, where a request
// made while another is active is refused, not queued.
RequestRing<ZoneKind6Request> gZoneKind6Ring;
RequestRing<ZoneKind2Request> gZoneKind2Ring;
ZoneRequest gZoneRequest;

bool PostZoneRequest(int32_t key, ZoneRecord* zone, uint8_t velocity) noexcept {
  if (gZoneRequest.active.load(std::memory_order_acquire) != 0) return false;
  gZoneRequest.key = key;
  gZoneRequest.zone = zone;
  gZoneRequest.velocity = velocity;
  gZoneRequest.active.store(1, std::memory_order_release);
  return true;
}
