// A zone's region kept inside the Sample Buffer.
#include "data/records/ZoneRegion.h"

#include <algorithm>

#include "data/records/ZoneUnits.h"

// Fits a region into the buffer and writes it to the zone in frames and in editor units.
// KeepRegionInBuffer settles the start first because the room for the length depends on it: in
// 1000 frames, start 990 and length 50 become 990 and 10. WriteZoneRegion stores what it is given,
// so the clamping has to happen before it, while WriteZoneRange clamps for itself.
ZoneRegionFrames KeepRegionInBuffer(int64_t start, int64_t length, int32_t bufferFrames) noexcept {
  if (bufferFrames <= 0) return {0, 0};
  const int64_t s = std::clamp<int64_t>(start, 0, bufferFrames - 1);
  const int64_t l = std::clamp<int64_t>(length, 1, bufferFrames - s);
  return {static_cast<int32_t>(s), static_cast<int32_t>(l)};
}

void WriteZoneRegion(ZoneRecord& zone, ZoneRegionFrames region) noexcept {
  VoiceZoneCopy& play = zone.play;
  play.absoluteStart = play.start = play.startCopy = region.start;
  play.baseLength = play.length = region.length;
  play.end = region.start + region.length;
  zone.startUnits = UnitsOfFrames(region.start);
  zone.startRemainder = RemainderOfFrames(region.start);
  zone.lengthUnits = UnitsOfFrames(region.length);
  zone.lengthRemainder = RemainderOfFrames(region.length);
}

void WriteZoneRange(ZoneRecord& zone, int64_t frames, int32_t bufferFrames) noexcept {
  // The inner max turns a negative buffer size into 0, since std::clamp needs an upper bound no
  // lower than the lower one.
  const int32_t range = static_cast<int32_t>(std::clamp<int64_t>(frames, 0, std::max(bufferFrames, 0)));
  zone.play.range = range;
  zone.rangeUnits = UnitsOfFrames(range);
  zone.rangeRemainder = RemainderOfFrames(range);
}
