// A zone's region written as a whole: the start and length frames with every copy the engine
// reads and the units and remainders the editor shows, always inside the Sample Buffer.
#pragma once

#include <cstdint>

#include "data/records/ZoneRecord.h"

struct ZoneRegionFrames {
  int32_t start;
  int32_t length;
};

// The start at most `bufferFrames` - 1 and at least 0, the length from 1 frame to what is left
// of the buffer after the start; both 0 when the buffer is empty. Any thread.
ZoneRegionFrames KeepRegionInBuffer(int64_t start, int64_t length, int32_t bufferFrames) noexcept;

// Writes the start (absoluteStart, start, startCopy and the start units and remainder), the
// length (baseLength, length and its units and remainder) and the end. Main thread under
// gEngineLock, or a zone no voice plays.
void WriteZoneRegion(ZoneRecord& zone, ZoneRegionFrames region) noexcept;
// The movement range in frames, units and remainder, kept from 0 to `bufferFrames`.
void WriteZoneRange(ZoneRecord& zone, int64_t frames, int32_t bufferFrames) noexcept;
