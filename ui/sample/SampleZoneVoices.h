// A zone given a region from the Sample Editor, with its sounding voices following: the region
// written and the voices' play fields copied in one hold of gEngineLock, a zone's voices found
// by their zone pointer. Main thread.
#pragma once

#include <cstdint>

#include "data/records/ZoneRecord.h"

// What the zone's sounding voices do once it has its new region.
enum class ZoneVoices : uint8_t {
  kTakeFields,      // every voice of the zone takes its play fields
  kJumpToStart,     // and jumps to the new start
  kNewestToFrame,   // only the newest voice, when it plays the zone, takes them and jumps to `frame`
};

// The region kept inside the Sample Buffer (an empty buffer gives an empty region).
void GiveZoneRegion(ZoneRecord& zone, int64_t start, int64_t length, ZoneVoices voices, int32_t frame = 0);
// The newest voice, when `frame` lies in its region (start to before end), moves there: its
// write position for a recording voice (zone type 1), else its play position. False when no
// voice sounds.
bool MoveNewestVoiceTo(int32_t frame);
