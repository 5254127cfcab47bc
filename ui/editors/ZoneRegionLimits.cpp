// The region fields' limits and the frames their values stand for.
#include "ui/editors/ZoneRegionLimits.h"

#include <algorithm>

#include "data/records/ZoneUnits.h"
#include "platform/ui/events/Events.h"
#include "ui/editors/PositionDisplay.h"

namespace {

constexpr int32_t kRecMinimumMs = 23;

RegionFieldSpec Field(RegionEdit edit, int32_t min, int32_t max, int32_t step) {
  return {edit, min, std::max(min, max), step};
}

}  // namespace

RegionFieldSpec RegionFieldFor(RegionField field, const ZoneRecord& zone, bool inUnits, uint16_t modifiers,
                               int32_t bufferFrames) {
  const int32_t frames = std::max(bufferFrames, 0);
  const bool shift = (modifiers & kShiftKey) != 0;
  if (modifiers == kOptionKey && field != RegionField::Range) return Field(RegionEdit::PlayPosition, 0, 0, 0);
  if (inUnits && shift) return Field(RegionEdit::Remainder, 0, gPositionUnit - 1, 1);
  const bool rec = zone.play.type == kZoneRec;
  const int32_t msStep = shift ? 1 : 100;
  const int64_t startFrames = FramesFromUnits(zone.startUnits, zone.startRemainder);
  const int64_t lengthFrames = zone.play.baseLength;
  switch (field) {
    case RegionField::Start:
      if (!inUnits) return Field(RegionEdit::Milliseconds, 0, MillisecondsOfFrames(static_cast<int32_t>(std::max<int64_t>(frames - lengthFrames, 0))), msStep);
      return Field(RegionEdit::Units, 0,
                   static_cast<int32_t>(std::max<int64_t>(frames - int64_t{zone.lengthUnits} * gPositionUnit, 0) / gPositionUnit), 1);
    case RegionField::Length:
      if (!inUnits)
        return Field(RegionEdit::Milliseconds, rec ? kRecMinimumMs : 1,
                     MillisecondsOfFrames(static_cast<int32_t>(std::max<int64_t>(frames - startFrames, 0))), msStep);
      return Field(RegionEdit::Units, rec || zone.lengthRemainder == 0 ? 1 : 0,
                   static_cast<int32_t>(std::max<int64_t>(frames - int64_t{zone.startUnits} * gPositionUnit, 0) / gPositionUnit), 1);
    case RegionField::Range:
      if (!inUnits) return Field(RegionEdit::Milliseconds, 0, MillisecondsOfFrames(frames), msStep);
      return Field(RegionEdit::Units, 0, frames / gPositionUnit, 1);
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
  const int32_t n = UnitsOfFrames(std::max(position, 0)) - zone.startUnits;
  return FramesFromUnits(n >= 1 ? n : zone.lengthUnits, 0);
}
