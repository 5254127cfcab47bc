// The region fields' limits and the frames their values stand for.
#include "ui/editors/ZoneRegionLimits.h"

#include <algorithm>

#include "data/records/ZoneUnits.h"
#include "platform/ui/events/Events.h"
#include "ui/editors/PositionDisplay.h"

namespace {

// Decides what a click on a start, length or range field edits, and turns the field's result back
// into frames. RegionFieldFor gives mode, limits and step; the caller runs the field and passes
// its value with the same mode to RegionFramesOf. In play position mode no field runs, and
// StartAtPlayPosition or LengthToPlayPosition gives the frames instead. gPositionUnit is a divisor
// here and must not be zero.
constexpr int32_t kRecMinimumMs = 23;

// With a full buffer a length may get minimum 1 and maximum 0; raising the maximum gives 1 to 1.
RegionFieldLimits Field(RegionEdit edit, int32_t min, int32_t max, int32_t step) {
  return {edit, min, std::max(min, max), step};
}

}  // namespace

RegionFieldLimits RegionFieldFor(RegionField field, const ZoneRecord& zone, bool inUnits, uint16_t modifiers,
                               int32_t bufferFrames) {
  // Held in 64 bits so that subtracting units times unit size cannot overflow. A negative buffer
  // length counts as empty.
  const int64_t frames = std::max(bufferFrames, 0);
  const bool shift = (modifiers & kShiftKey) != 0;
  // An exact comparison, not a bit test: Option together with Shift goes on to the Shift rules.
  if (modifiers == kOptionKey && field != RegionField::Range) return Field(RegionEdit::PlayPosition, 0, 0, 0);
  // The remainder stops one short of a whole unit: with a unit of 100 frames it runs from 0 to 99.
  if (inUnits && shift) return Field(RegionEdit::Remainder, 0, gPositionUnit - 1, 1);
  const int32_t msStep = shift ? 1 : 100;
  // What is left of the buffer after the other part of the region, in milliseconds or units.
  const auto ms = [](int64_t left) { return MillisecondsOfFrames(static_cast<int32_t>(std::max<int64_t>(left, 0))); };
  // A part unit is dropped: 250 frames left with a unit of 100 allow 2.
  const auto units = [](int64_t left) { return static_cast<int32_t>(std::max<int64_t>(left, 0) / gPositionUnit); };
  switch (field) {
    case RegionField::Start:
      if (!inUnits) return Field(RegionEdit::Milliseconds, 0, ms(frames - zone.play.baseLength), msStep);
      // With 1000 frames, a unit of 100 and a length of 3 units, the start may go up to 7.
      return Field(RegionEdit::Units, 0, units(frames - int64_t{zone.lengthUnits} * gPositionUnit), 1);
    case RegionField::Length: {
      const bool rec = zone.play.type == kZoneRec;
      if (!inUnits)
        return Field(RegionEdit::Milliseconds, rec ? kRecMinimumMs : 1,
                     ms(frames - FramesFromUnits(zone.startUnits, zone.startRemainder)), msStep);
      // Zero units are allowed only where a remainder still keeps the length above nothing, and
      // never for a Rec. zone.
      return Field(RegionEdit::Units, rec || zone.lengthRemainder == 0 ? 1 : 0,
                   units(frames - int64_t{zone.startUnits} * gPositionUnit), 1);
    }
    case RegionField::Range:
      if (!inUnits) return Field(RegionEdit::Milliseconds, 0, ms(frames), msStep);
      return Field(RegionEdit::Units, 0, units(frames), 1);
  }
  return Field(RegionEdit::Units, 0, 0, 1);
}

int32_t RegionFramesOf(RegionEdit edit, int32_t value, int32_t units, int32_t remainder) {
  switch (edit) {
    case RegionEdit::Milliseconds: return FramesOfMilliseconds(value);
    case RegionEdit::Units: return FramesFromUnits(value, remainder);
    case RegionEdit::Remainder: return FramesFromUnits(units, value);
    case RegionEdit::PlayPosition: break;
  }
  return FramesFromUnits(units, remainder);
}

int32_t StartAtPlayPosition(int32_t position) { return FramesFromUnits(UnitsOfFrames(std::max(position, 0)), 0); }

int32_t LengthToPlayPosition(const ZoneRecord& zone, int32_t position) {
  // With the start at unit 4, a position in unit 9 gives 5 units; one in unit 4 or earlier gives
  // no positive count, so the old length units stay.
  const int32_t n = UnitsOfFrames(std::max(position, 0)) - zone.startUnits;
  return FramesFromUnits(n >= 1 ? n : zone.lengthUnits, 0);
}
