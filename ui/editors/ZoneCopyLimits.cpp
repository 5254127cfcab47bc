// The Copy fields' limits and the copy kept inside its source.
#include "ui/editors/ZoneCopyLimits.h"

#include <algorithm>

#include "data/records/ZoneUnits.h"
#include "data/samples/SampleBufferSize.h"
#include "engine/memory/AudioMemory.h"
#include "platform/ui/events/Events.h"
#include "ui/editors/PositionDisplay.h"

namespace {

// Works out how far the Copy offset and length may be edited, and forces a pair of them into the
// source. CopyFieldFor gives the range for one edit; its unit limits count whole units only, so
// KeepCopyInSource must still run on the result. FitCopyToSource does the same for a stored copy
// whose source has changed. Sums are done in 64 bits and clamped before narrowing. Field raises a
// maximum below the minimum up to it, so a range is never inverted.
RegionFieldLimits Field(RegionEdit edit, int32_t min, int32_t max, int32_t step) {
  return {edit, min, std::max(min, max), step};
}

int32_t Ms(int64_t frames) {
  return MillisecondsOfFrames(static_cast<int32_t>(std::clamp<int64_t>(frames, 0, INT32_MAX)));
}

int32_t Units(int64_t frames) { return static_cast<int32_t>(std::clamp<int64_t>(frames, 0, INT32_MAX) / gPositionUnit); }

}  // namespace

int32_t CopySourceFrames(const ZoneRecord& zone) {
  return zone.copySource != 0 ? gOutputBufferFrames : gBusLength;
}

RegionFieldLimits CopyFieldFor(CopyField field, const ZoneRecord& zone, bool inUnits, uint16_t modifiers,
                             int32_t sourceFrames) {
  const int64_t source = std::max(sourceFrames, 0);
  const bool shift = (modifiers & kShiftKey) != 0;
  // Comes before the choice of field because offset and length share the same remainder range, 0
  // to one frame short of a unit.
  if (inUnits && shift) return Field(RegionEdit::Remainder, 0, gPositionUnit - 1, 1);
  const int32_t msStep = shift ? 1 : 100;
  if (field == CopyField::Offset) {
    if (!inUnits) return Field(RegionEdit::Milliseconds, 0, Ms(source - FramesFromUnits(zone.copyLengthUnits, zone.copyLengthRemainder)), msStep);
    // The length's remainder is left out here. With units of 100 frames, a source of 1000 and a
    // length of 350, this allows 7 units; KeepCopyInSource then cuts the offset from 700 to 650.
    return Field(RegionEdit::Units, 0, Units(source - int64_t{zone.copyLengthUnits} * gPositionUnit), 1);
  }
  if (!inUnits) return Field(RegionEdit::Milliseconds, 1, Ms(source - FramesFromUnits(zone.copyOffsetUnits, zone.copyOffsetRemainder)), msStep);
  // Zero units are allowed only when a remainder still keeps the length above zero frames.
  return Field(RegionEdit::Units, zone.copyLengthRemainder == 0 ? 1 : 0,
               Units(source - int64_t{zone.copyOffsetUnits} * gPositionUnit), 1);
}

CopyStretch KeepCopyInSource(int64_t offset, int64_t length, int32_t sourceFrames, CopyField yielding) {
  // Must return before the clamps below: with no frames their upper bound would fall under the
  // lower one, which std::clamp does not permit.
  if (sourceFrames < 1) {
    return {static_cast<int32_t>(std::clamp<int64_t>(offset, INT32_MIN, INT32_MAX)),
            static_cast<int32_t>(std::clamp<int64_t>(length, INT32_MIN, INT32_MAX))};
  }
  const int64_t s = sourceFrames;
  // The value that keeps its place is clamped first, and the yielding one gets what is left. The
  // offset stops at s - 1 so that one frame remains for the length.
  if (yielding == CopyField::Offset) {
    length = std::clamp<int64_t>(length, 1, s);
    offset = std::clamp<int64_t>(offset, 0, s - length);
  } else {
    offset = std::clamp<int64_t>(offset, 0, s - 1);
    length = std::clamp<int64_t>(length, 1, s - offset);
  }
  return {static_cast<int32_t>(offset), static_cast<int32_t>(length)};
}

CopyStretch FitCopyToSource(const ZoneRecord& zone, int32_t sourceFrames) {
  const int64_t s = sourceFrames;
  int32_t offsetUnits = zone.copyOffsetUnits;
  if (int64_t{offsetUnits} * gPositionUnit > s) offsetUnits = 0;
  int32_t lengthUnits = zone.copyLengthUnits;
  // With units of 100 frames, a source of 1000 and an offset of 4 units, a length of 15 units
  // becomes 10 - 4 = 6.
  if (s < int64_t{lengthUnits} * gPositionUnit)
    lengthUnits = std::max(static_cast<int32_t>(s / gPositionUnit) - offsetUnits, 1);
  return KeepCopyInSource(int64_t{offsetUnits} * gPositionUnit + zone.copyOffsetRemainder,
                          int64_t{lengthUnits} * gPositionUnit + zone.copyLengthRemainder, sourceFrames,
                          CopyField::Length);
}
