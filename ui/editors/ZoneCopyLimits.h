// What a Copy zone's offset and length fields allow, and how the two are kept inside the
// source they copy from: the Output Buffer or the ring of output bus A.
#pragma once

#include <cstdint>

#include "data/records/ZoneRecord.h"
#include "ui/editors/ZoneRegionLimits.h"

enum class CopyField { Offset, Length };

// The offset and length of a copy in frames.
struct CopyStretch {
  int32_t offset;
  int32_t length;
};

// The zone's source length in frames: gOutputBufferFrames for "Output", gBusLength for
// "Process". Main thread.
int32_t CopySourceFrames(const ZoneRecord& zone);

// Any thread. The field of `field` over a source of `sourceFrames`: the offset from 0 to what
// the length leaves of the source, the length from one frame (one unit while the remainder is
// 0) to what the offset leaves; milliseconds by 100 (Shift: by 1), or units with Shift editing
// the remainder. Option is no shortcut here.
RegionFieldLimits CopyFieldFor(CopyField field, const ZoneRecord& zone, bool inUnits, uint16_t modifiers,
                             int32_t sourceFrames);

// Any thread. The copy kept inside the source: the length at least 1 frame and offset + length
// at most `sourceFrames`; the `yielding` value is the one cut when they do not fit. A
// source without frames leaves both as they are.
CopyStretch KeepCopyInSource(int64_t offset, int64_t length, int32_t sourceFrames, CopyField yielding);

// Any thread. The stored copy fitted into a new source of `sourceFrames`: offset units beyond
// the source become 0; a length of more units than the source holds becomes the source's units
// less the offset units, at least 1; then KeepCopyInSource holds the length back.
CopyStretch FitCopyToSource(const ZoneRecord& zone, int32_t sourceFrames);
