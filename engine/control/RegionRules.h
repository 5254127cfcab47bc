// The region rules of control, shared by zones and single voices: where "Abs. rgn start",
// "Rel. rgn start" and "Region length" put a region's start and length. Audio thread.
#pragma once

#include <cstdint>

#include "data/records/ZoneRecord.h"

// "Rel. rgn start" with curve value c: start = absoluteStart + c × range / the position divisor,
// a recording region kept inside the Sample Buffer. True, with relativeStart and end following,
// when the start differs from previousStart.
bool MoveRelativeStart(VoiceZoneCopy& region, float c) noexcept;

// "Abs. rgn start" with curve value c: start = c × range / 127 plus the zone's stored start
// (`zone` gives its units and remainder) and the relative offset. False, and only `start`
// written, when c × range / 127 equals previousStart.
bool MoveAbsoluteStart(VoiceZoneCopy& region, const ZoneRecord& zone, float c) noexcept;

// "Region length" with curve value c: length = (1 + c) × base / divisor, end following; a
// recording region is cut at the buffer end first and kept inside it after.
void SetRegionLength(VoiceZoneCopy& region, float c, int32_t base, double divisor) noexcept;
