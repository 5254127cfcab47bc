// What a note-on hands to the periodic task for zones that load or stream instead of playing
// from memory: LSes and Load zones through 16-entry rings, DynL zones through one request.
#pragma once

#include <atomic>
#include <cstdint>

#include "data/records/ZoneRecord.h"
#include "platform/realtime/RequestRing.h"

struct ZoneKind6Request {  // an LSes zone
  int32_t keyOffset;       // the key minus the first key of the zone's range on its layer
  ZoneRecord* zone;
};

struct ZoneKind2Request {  // a Load zone
  int32_t channel;
  int32_t velocity;
  ZoneRecord* zone;
};

// Written by the audio thread (note-on), read one entry per tick by the periodic task. A full
// ring drops the request and counts it.
extern RequestRing<ZoneKind6Request> gZoneKind6Ring;
extern RequestRing<ZoneKind2Request> gZoneKind2Ring;

// The one pending DynL request. The audio thread fills key, zone and velocity while `active`
// is 0 and then sets `active` (release); the periodic task reads them once it sees `active`
// (acquire) and clears it when done. A note-off of a "Listen" zone clears it too.
struct ZoneRequest {
  int32_t key;
  std::atomic<int32_t> active;
  ZoneRecord* zone;
  uint8_t velocity;
};
extern ZoneRequest gZoneRequest;

// Audio thread (note-on): fills the DynL request when none is active; false when one is.
bool PostZoneRequest(int32_t key, ZoneRecord* zone, uint8_t velocity) noexcept;
