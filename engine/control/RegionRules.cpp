// Region rules of control.
#include "engine/control/RegionRules.h"

#include "data/setup/PreferenceSettings.h"
#include "engine/control/ParameterRules.h"
#include "engine/memory/AudioMemory.h"
#include "engine/render/Saturate.h"

// Places a region from a control value. The two start moves share absoluteStart as the base and
// relativeStart as the offset on top of it, and each returns whether the start moved, so that the
// caller knows if the voice must follow. Frame sums are made in 64 bits and held to int32, and
// recording regions are also kept inside the Sample Buffer.
bool MoveRelativeStart(VoiceZoneCopy& p, float c) noexcept {
  const bool recording = p.type == kZoneRec;
  int64_t s = int64_t{p.absoluteStart} + RegionOffset(c, p.range, gPositionControlDivisor);
  if (recording && s + p.length > gSampleFrames) s = int64_t{gSampleFrames} - p.length;
  p.start = ClampToInt32(s);
  if (recording) KeepRecordingRegionInside(p);
  if (p.start == p.previousStart) return false;
  // Taken from the start after clamping, so it is the offset really in force, not the one asked
  // for.
  p.relativeStart = AddFrames(p.start, -int64_t{p.absoluteStart});
  p.end = AddFrames(p.start, p.length);
  return true;
}

bool MoveAbsoluteStart(VoiceZoneCopy& p, const ZoneRecord& zone, float c) noexcept {
  const bool recording = p.type == kZoneRec;
  const int32_t off = RegionOffset(c, p.range, 127.0);
  p.start = off;
  if (recording && int64_t{off} + p.length > gSampleFrames)
    p.start = AddFrames(gSampleFrames, -int64_t{p.length});
  if (p.start == p.previousStart) return false;
  const int64_t n = int64_t{p.start} + int64_t{zone.startUnits} * gPositionUnit + zone.startRemainder;
  if (n < gSampleFrames) p.start = static_cast<int32_t>(n);
  // Stored before the relative offset is added; otherwise the next MoveRelativeStart would build
  // on a base that already contains an offset.
  p.absoluteStart = p.start;
  p.start = AddFrames(p.start, p.relativeStart);
  p.end = AddFrames(p.start, p.length);
  if (recording) KeepRecordingRegionInside(p);
  return true;
}

void SetRegionLength(VoiceZoneCopy& p, float c, int32_t base, double divisor) noexcept {
  const bool recording = p.type == kZoneRec;
  if (recording && int64_t{p.start} + SaturatingTrunc(c) > gSampleFrames)
    c = static_cast<float>(int64_t{gSampleFrames} - p.start);
  // With divisor 64, c = 63 gives exactly base and c = 127 gives twice base.
  p.length = SaturatingTrunc((1.0 + c) * base / divisor);
  p.end = AddFrames(p.start, p.length);
  if (recording) KeepRecordingRegionInside(p);
}
