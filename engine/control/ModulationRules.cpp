// The destination rules of the modulation slots.
#include "engine/control/ModulationRules.h"

#include <algorithm>

#include "data/libraries/Libraries.h"
#include "engine/control/ModulationSlots.h"
#include "engine/control/ParameterRules.h"
#include "engine/control/RegionRules.h"
#include "engine/control/VoiceJump.h"
#include "engine/memory/AudioMemory.h"
#include "engine/render/Saturate.h"
#include "engine/render/VoiceFilter.h"

namespace {

// Turns one step of a modulation slot into changes of the voice and its zone copy. ApplyModulation
// looks up the slot's zone curve: a slot without one is ruled by the raw value, another first has
// the value shaped by ModulationCurve. The start rules keep the absolute start and the relative
// shift in separate fields, so that either can move and the other is applied on top. They bring a
// recording region back inside the buffer before a jump uses its start.
bool Recording(const VoiceZoneCopy& p) noexcept { return p.type == kZoneRec; }

// A recording region's start and length stay inside the Sample Buffer after each region rule;
// a region already inside keeps its fields as the rule left them.
void KeepInside(VoiceZoneCopy& p) noexcept {
  if (!Recording(p)) return;
  // The sum is taken in 64 bits, so a large start plus length cannot wrap round and pass the test.
  if (p.start < 0 || p.length < 0 || p.length > gSampleFrames ||
      int64_t{p.start} + p.length > gSampleFrames)
    KeepRecordingRegionInside(p);
}

// A Rec. zone's moved start s stops where its region still fits in the buffer.
int64_t FitStart(const VoiceZoneCopy& p, int64_t s) noexcept {
  // With 1000 buffer frames and a length of 300, a start of 800 becomes 700. A region longer than
  // the buffer gives a negative start, which KeepInside picks up later.
  if (Recording(p) && s + p.length > gSampleFrames) return int64_t{gSampleFrames} - p.length;
  return s;
}

void AbsoluteStart(Voice& voice, VoiceZoneCopy& p, float v) noexcept {
  const int32_t s = ClampToInt32(FitStart(p, RegionOffset(v, p.range, 127.0)));
  p.start = s;
  if (s == p.previousStart) {
    KeepInside(p);
    return;
  }
  const int64_t copied = int64_t{s} + p.startCopy;
  // The offset counts only while the sum stays inside the buffer: with 1000 frames and s at 600, a
  // startCopy of 300 gives 900, but 500 leaves 600.
  if (copied < gSampleFrames) p.start = static_cast<int32_t>(copied);
  // Stored before the relative shift is added, since RelativeStart builds on this field and would
  // otherwise count the shift twice.
  p.absoluteStart = p.start;
  p.start = AddFrames(p.start, p.relativeStart);
  p.end = AddFrames(p.start, p.length);
  KeepInside(p);
  // Without the jump the region has moved, but previousStart keeps its old value, because it
  // records the start last jumped to.
  if (p.jumpToStart == 0) return;
  voice.ControlledStart = p.previousStart = p.start;
  JumpToStart(voice, JumpFades::Modulation);
}

void RelativeStart(Voice& voice, VoiceZoneCopy& p, float v) noexcept {
  // Measured from the absolute start, not the current one, so repeated steps with the same value
  // do not add up.
  const int32_t s =
      ClampToInt32(FitStart(p, int64_t{p.absoluteStart} + RegionOffset(v, p.range, 16384.0)));
  p.start = s;
  const bool moved = s != p.previousStart;
  if (moved) {
    // Taken back from the fitted start, so the stored shift is the one that really happened, not
    // the one asked for.
    p.relativeStart = AddFrames(p.start, -int64_t{p.absoluteStart});
    p.end = AddFrames(p.start, p.length);
  }
  KeepInside(p);
  if (!moved || p.jumpToStart == 0) return;
  voice.ControlledStart = p.previousStart = p.start;
  JumpToStart(voice, JumpFades::Modulation);
}

// The curve value alone picks the side to lower. With an amount of 1, c = 32 gives right 0.5 and
// left 1, c = 64 leaves both at 1, and c = 96 gives left 31/64 and right 1.
void Panning(VoiceZoneCopy& p, float c, float a) noexcept {
  if (c <= 64.0f) {
    p.panRight = c * a / 64.0f;
    p.panLeft = 1.0f;
  } else {
    p.panRight = 1.0f;
    p.panLeft = (127.0f - c * a) / 64.0f;
  }
}

void PatternSelect(Voice& voice, VoiceZoneCopy& p, float v) noexcept {
  const int32_t count = std::clamp(gPatternCount, 0, kMaxPatterns);
  const int32_t n = std::max(SaturatingTrunc(v), 0);
  // With 8 Patterns, 9.7 gives 8 and a negative value gives 0. The number is stored even in play
  // modes that use no Pattern.
  p.patternNumber = n < count ? n : count;
  if (p.playMode != kPlayModePattern && p.playMode != kPlayModePatternCrossfade) return;
  // Number 0 selects nothing, and repeating the current number must not send the Pattern back to
  // its first element.
  if (p.patternNumber == 0 || p.patternNumber == voice.ControlledPattern) return;
  PatternRecord* pattern = PatternOf(p.patternNumber);
  if (!pattern) return;
  // Set only once the Pattern is found, so a failed lookup is tried again at the next step.
  voice.ControlledPattern = p.patternNumber;
  p.pattern = pattern;
  voice.CurrentElement = pattern->firstElement;
}

// The raw y picks the direction and the curved v the speed, which is 0 at v = 64. For y = v = 96
// the speed is 4 with direction 0; for y = v = 32 it is 4 with direction 1.
void Scrub(Voice& voice, float y, float v) noexcept {
  if (SaturatingTrunc(y) >= 64) {
    voice.ScrubSpeed = v / 8.0f - 8.0f;
    voice.Direction = 0;
  } else {
    voice.ScrubSpeed = 8.0f - v / 8.0f;
    voice.Direction = 1;
  }
}

int16_t Int16Of(float v) noexcept {
  return static_cast<int16_t>(std::clamp(SaturatingTrunc(v), -32768, 32767));
}

// The rules that read the value y directly.
void ApplyDirect(Voice& voice, VoiceZoneCopy& p, int32_t slot, float y, float a) noexcept {
  const float v = y * a;
  switch (slot) {
    case kSlotSpOffset:
      p.startOffset = AddFrames(p.start, OffsetInRegion(v, p.length));
      JumpToOffset(voice, p.startOffset, JumpFades::Modulation);
      break;
    case kSlotErase:
      // The old gain has to be saved before the next line replaces it. A value of 127 gives a new
      // gain of 0, and 0 gives 1.
      voice.PrevRecordGain = voice.PrevMonitorGain = voice.RecordGain;
      voice.RecordGain = (127.0f - static_cast<float>(SaturatingTrunc(v))) / 127.0f;
      break;
    case kSlotDirection:
      TurnPlayDirection(voice, v >= 64.0f ? 1 : 0);
      break;
    case kSlotSelectTable: {
      const int32_t select = TableSelectFor(SaturatingTrunc(v));
      if (select >= 0) p.tableWriteSelect = select;
      break;
    }
    case kSlotTableIndex:
      p.tableWriteIndex = SaturatingTrunc(4.0f * v);
      // A moved index writes the last value to its new place only while the value slot is active;
      // otherwise just the index is remembered.
      if (voice.Slots[kSlotTableValue].active != 0)
        WriteTableValue(p.tableWriteSelect, p.tableWriteIndex, p.tableWriteValue);
      break;
    case kSlotTableValue:
      p.tableWriteValue = v;
      WriteTableValue(p.tableWriteSelect, p.tableWriteIndex, p.tableWriteValue);
      break;
    case kSlotTableLength:
      // Adding 1 makes a value of 0 ask for a length of 1 instead of an empty Table.
      p.tableWriteLength = SaturatingTrunc(v + 1.0f);
      WriteTableLength(p.tableWriteSelect, p.tableWriteLength);
      break;
    default:
      if (slot >= kSlotPatternParm1 && slot < kSlotPatternParm1 + kPatternMapCount &&
          (p.playMode == kPlayModePattern || p.playMode == kPlayModePatternCrossfade) && p.pattern) {
        const int32_t k = slot - kSlotPatternParm1;
        // The amount scales the map's result and does not shift the point at which the map is
        // read.
        WritePatternMapValue(p.pattern, k, ModulationCurve(p.pattern->controllerMaps[k].values, y) * a);
      }
      break;
  }
}

// The rules that read curve value c of the zone.
void ApplyCurved(Voice& voice, VoiceZoneCopy& p, int32_t slot, float y, float c, float a) noexcept {
  const float v = a * c;
  switch (slot) {
    case kSlotAbsStart:
      AbsoluteStart(voice, p, v);
      break;
    case kSlotRelStart:
      RelativeStart(voice, p, v);
      break;
    case kSlotLength:
      SetRegionLength(p, v, p.baseLength, 64.0);
      break;
    case kSlotLevel:
      // Must come before the new level is stored, or the previous one would be lost.
      p.levelPrevious = p.level;
      p.level = v / 127.0f;
      break;
    case kSlotPanning:
      Panning(p, c, a);
      break;
    case kSlotInputLevel:
      voice.InputLevel = v / 127.0f;
      break;
    case kSlotFeedback:
      voice.Feedback = v / 127.0f;
      break;
    case kSlotOverdrive:
      voice.Overdrive = v / 127.0f;
      break;
    case kSlotThreshold:
      voice.GateOnLevel = Int16Of(v);
      break;
    case kSlotPatternSelect:
      PatternSelect(voice, p, v);
      break;
    case kSlotSpiral:
      voice.Spiral = SaturatingTrunc(2.0f * v);
      break;
    case kSlotFilterFreq:
      // Values 0 to 127 span 0.001 to 0.339.
      p.filterFrequency = static_cast<float>(0.001 + 0.338 * static_cast<double>(v) / 127.0);
      SetFilterFrequency(voice, p.filterType, p.filterFrequency);
      break;
    case kSlotFilterQ:
      p.filterQ = static_cast<float>(0.7 + 0.298 * static_cast<double>(v) / 127.0);
      SetFilterQ(voice, p.filterType, p.filterQ);
      break;
    case kSlotResonance:
      // Truncated before the amount is applied: c = 63.7 with an amount of 0.5 gives 127 × 0.5 =
      // 63.5.
      voice.Resonance = static_cast<float>(SaturatingTrunc(2.0f * c)) * a;
      break;
    case kSlotResoDepth:
      // The amount scales around the centre: c = 64 gives 0 whatever the amount, and c = 0 gives
      // minus the amount.
      voice.Depth = (c / 64.0f - 1.0f) * a;
      break;
    case kSlotFuzz:
      voice.Fuzz = (v + 1.0f) / 127.0f;
      break;
    case kSlotTuning:
      // Starts from PitchRatio rather than the current Speed, so successive steps do not compound.
      voice.Speed = voice.PitchRatio * TuningRatio(c, a);
      break;
    case kSlotScrub:
      if (p.playMode == 7) Scrub(voice, y, v);
      break;
    case kSlotWaveMix:
      voice.WaveEnvelope.Level = v / 127.0f;
      break;
    default:
      break;
  }
}

}  // namespace

float ModulationCurve(const float* values, float y) noexcept {
  // The negated test sends a value that is not a number to 0, which keeps the integer conversion
  // below defined.
  const float at = !(y > 0.0f) ? 0.0f : (y > 127.0f ? 127.0f : y);
  const int32_t i = static_cast<int32_t>(at);
  const float f = at - static_cast<float>(i);
  // At 127 the fraction is 0, so the neighbour does not count; entry 1 merely avoids reading
  // values[128]. A y of 10.25 gives entry 10 plus a quarter of the way to entry 11.
  const int32_t j = at >= 127.0f ? 1 : i + 1;
  return values[i] + f * (values[j] - values[i]);
}

void ApplyModulation(Voice& voice, VoiceZoneCopy& p, int32_t slot, float y, float a) noexcept {
  if (slot < 0 || slot >= kModulationSlots) return;
  float* VoiceZoneCopy::*curve = kSlotCurve[slot];
  // Null here means that the slot has no zone curve at all; null values further down mean that
  // this zone ignores the destination.
  if (!curve) {
    ApplyDirect(voice, p, slot, y, a);
    return;
  }
  const float* values = p.*curve;
  if (!values) return;
  ApplyCurved(voice, p, slot, y, ModulationCurve(values, y), a);
}
