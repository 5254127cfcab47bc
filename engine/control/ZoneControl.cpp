// The zone walk of control and the rules by which each destination writes a zone. A rule reads
// its curve value c or the control value v as received; pitch bend brings a real v.
#include "engine/control/ZoneControl.h"

#include "data/libraries/Libraries.h"
#include "data/records/PresetRecord.h"
#include "data/records/ZoneReset.h"
#include "engine/StreamVolume.h"
#include "engine/control/ControlActivity.h"
#include "engine/control/ControlCurve.h"
#include "engine/control/ControlValue.h"
#include "engine/control/ParameterRules.h"
#include "engine/control/RegionRules.h"
#include "engine/control/ZoneVoicePass.h"
#include "engine/render/Saturate.h"

namespace {

using D = RoutingDestination;

// The order in which a zone takes its destinations: later rules build on earlier ones (the
// start-point offset on the start, the length on both).
constexpr D kZoneOrder[] = {
    D::RelRegionStart, D::RgnSpOffset,  D::RegionLength, D::AbsRegionStart, D::PlayDirection,
    D::EnvelopeSelect, D::ZoneReset,    D::InputLevel,   D::RecFeedback,    D::RecOverdrive,
    D::RecErase,       D::RecThreshold, D::PatternSelect, D::PatternParm1,  D::PatternParm2,
    D::PatternParm3,   D::PatternParm4, D::Spiralness,   D::Fuzz,           D::Resonance,
    D::ResoDepth,      D::OutputLevel,  D::Panning,      D::Scrub,          D::Tuning,
    D::FilterFreq,     D::FilterQ,      D::SelectTable,  D::TableIndex,     D::TableValue,
    D::TableLength,    D::WaveMix,
};
// This checks the count alone. A new destination must be placed where its inputs are already
// final, not just added at the end, because this order decides which values a rule sees.
static_assert(std::size(kZoneOrder) == kRoutingDestinationCount);

// The bounds tests come first, so an out-of-range link never reaches the array, and an empty slot
// counts as no zone.
bool IsLiveZone(int32_t index) noexcept {
  return index >= 0 && index < gZoneCount && index < kMaxZones && gZones[index];
}

// The slot for d names two members by pointer: the curve number in the zone and the curve's values
// in its play copy. Callers use c only when the result is true; on false they leave the zone's
// parameter as it was.
template <typename V>
bool ZoneCurve(const ZoneRecord& zone, D d, V v, float& c) noexcept {
  const CurveSlot& slot = CurveOf(d);
  return ReadCurve(zone.*slot.number, zone.play.*slot.values, RealValue(v), c);
}

// A link to a zone that is not there plays the zone's own region.
void RegionLength(ZoneRecord& zone, float c) noexcept {
  // A link to the zone itself is treated like a missing one and scales the zone's own baseLength,
  // not its current length, so repeated messages do not shrink the region step by step.
  const int32_t linked = zone.play.linkedZone;
  if (linked == zone.index || !IsLiveZone(linked)) {
    SetRegionLength(zone.play, c, zone.play.baseLength, 64.0);
  } else {
    // The linked zone's current length is the base. If that zone is changed by the same message
    // but lies on higher keys, its old length is still read here, since the walk goes up the keys.
    SetRegionLength(zone.play, c, gZones[linked]->play.length, 128.0);
  }
}

// One destination on one zone. False when the zone's treatment ends here ("Dynamic" length).
template <typename V>
bool ApplyToZone(ZoneRecord& zone, D d, V v) noexcept {
  VoiceZoneCopy& p = zone.play;
  float c = 0.0f;
  switch (d) {
    case D::RelRegionStart:
      if (ZoneCurve(zone, d, v, c)) MoveRelativeStart(p, c);
      break;
    case D::RgnSpOffset:
      // No curve is read here. The offset counts from the start that RelRegionStart may just have
      // moved, but uses the length from before this message, because RegionLength has its turn
      // later.
      p.startOffset = AddFrames(p.start, OffsetInRegion(RealValue(v), p.length));
      break;
    case D::RegionLength:
      // Returning false drops the destinations still to come in kZoneOrder and the voice update
      // for this zone. Values written by earlier destinations stay in the zone.
      if (zone.lengthTable == kDynamicCurve) return false;
      if (ZoneCurve(zone, d, v, c)) RegionLength(zone, c);
      break;
    case D::AbsRegionStart:
      if (ZoneCurve(zone, d, v, c) && MoveAbsoluteStart(p, zone, c)) p.previousStart = p.start;
      break;
    case D::PlayDirection:
      // A value of 64 or more gives 1 and anything below gives 0, so 63 plus any pitch bend
      // fraction under one still gives 0. Other play modes keep their direction.
      if (p.playMode == 2) p.direction = RealValue(v) >= 64.0f ? 1 : 0;
      break;
    case D::EnvelopeSelect: {
      if (!ZoneCurve(zone, d, v, c)) break;
      const int32_t index = EnvelopeIndexFor(c);
      if (index < 0) break;
      // The choice is stored even when that envelope slot is empty; the zone then keeps the
      // ampEnvelope it already had, so the pointer is never replaced by null.
      zone.envelopeSelect = index;
      if (gEnvelopes[index]) zone.ampEnvelope = gEnvelopes[index];
      break;
    }
    case D::ZoneReset:
      ResetZoneRuntime(zone, WholeValue(v));
      break;
    case D::InputLevel:
      if (ZoneCurve(zone, d, v, c)) p.inputLevel = c / 127.0f;
      break;
    case D::RecFeedback:
      if (ZoneCurve(zone, d, v, c)) p.feedback = c / 127.0f;
      break;
    case D::RecOverdrive:
      if (ZoneCurve(zone, d, v, c)) p.overdrive = c / 127.0f;
      break;
    case D::RecErase:
      // The raw value is used upside down: 0 gives 1.0 and 127 gives 0.0.
      p.erase = (127.0f - RealValue(v)) / 127.0f;
      break;
    case D::RecThreshold:
      if (ZoneCurve(zone, d, v, c)) p.gateOn = static_cast<int16_t>(SaturatingTrunc(c));
      break;
    case D::PatternSelect: {
      if (!ZoneCurve(zone, d, v, c)) break;
      const int32_t number = PatternNumberFor(c);
      if (number == 0) break;
      // As with envelopes, the number is kept even if no such pattern is found, while the pattern
      // pointer stays on the previous one. FollowPattern looks the number up again for the voices.
      p.patternNumber = number;
      if (PatternRecord* pattern = PatternOf(number)) p.pattern = pattern;
      break;
    }
    case D::PatternParm1:
    case D::PatternParm2:
    case D::PatternParm3:
    case D::PatternParm4:
      // The subtraction turns the destination into a map index, 0 for PatternParm1 up to 3 for
      // PatternParm4, so these four enumerators must stay consecutive and in this order.
      if (p.playMode == kPlayModePattern || p.playMode == kPlayModePatternCrossfade)
        WritePatternMap(p.pattern, static_cast<int32_t>(d) - static_cast<int32_t>(D::PatternParm1),
                        WholeValue(v));
      break;
    case D::Spiralness:
      // The range starts at 2: c = 0 gives 2 and c = 127 gives 256.
      if (ZoneCurve(zone, d, v, c)) p.spiral = SaturatingTrunc(2.0f * (1.0f + c));
      break;
    case D::Fuzz:
      if (ZoneCurve(zone, d, v, c)) p.fuzz = c * 0.25f;
      break;
    case D::Resonance:
      if (ZoneCurve(zone, d, v, c)) p.resonance = 2.0f * c;
      break;
    case D::ResoDepth:
      // The curve's middle is neutral: c = 0 gives -1.0, 64 gives 0.0 and 127 about 0.98.
      if (ZoneCurve(zone, d, v, c)) p.resonanceDepth = c / 64.0f - 1.0f;
      break;
    case D::OutputLevel:
      // For this zone type the value goes to one volume shared by the whole engine, without a
      // curve, and the zone's own level is left alone.
      if (p.type == kZoneLoad) {
        gStreamVolume.store(static_cast<uint8_t>(WholeValue(v) & 0xFF), std::memory_order_relaxed);
      } else if (ZoneCurve(zone, d, v, c)) {
        // Both members get the same value, so the zone record holds no ramp of its own. The voice
        // pass reads levelPrevious and builds the ramp from the level the voice had.
        p.level = p.levelPrevious = c / 127.0f;
      }
      break;
    case D::Panning:
      if (ZoneCurve(zone, d, v, c)) {
        const PanGains gains = PanFor(c);
        p.panLeft = p.panLeftPrevious = gains.left;
        p.panRight = p.panRightPrevious = gains.right;
      }
      break;
    case D::Scrub:
      if (ZoneCurve(zone, d, v, c)) p.scrub = SaturatingTrunc(c);
      break;
    case D::Tuning:
      if (ZoneCurve(zone, d, v, c)) p.pitchRatio = TuningRatio(c);
      break;
    case D::FilterFreq:
      if (ZoneCurve(zone, d, v, c)) p.filterFrequency = FilterFrequencyFor(c);
      break;
    case D::FilterQ:
      if (ZoneCurve(zone, d, v, c)) p.filterQ = FilterQFor(c);
      break;
    case D::SelectTable: {
      // A negative result means no table, and the earlier selection stays in force.
      const int32_t select = TableSelectFor(WholeValue(v));
      if (select >= 0) p.tableWriteSelect = select;
      break;
    }
    case D::TableIndex:
      // The seven-bit value is spread over a wider index range in steps of four: 100 gives 400 and
      // 127 gives 508.
      p.tableWriteIndex = WholeValue(4.0f * RealValue(v));
      break;
    case D::TableValue:
      p.tableWriteValue = RealValue(v);
      break;
    case D::TableLength:
      // One is added so that the length is never zero for values from 0 up: 0 gives 1 and 127
      // gives 128.
      p.tableWriteLength = WholeValue(RealValue(v) + 1.0f);
      break;
    case D::WaveMix:
      if (ZoneCurve(zone, d, v, c)) p.waveMix = c / 127.0f;
      break;
  }
  return true;
}

// All destinations of `mask` on one zone, activity first. False when the zone's treatment
// ended before its voices.
template <typename V>
bool ApplyMaskToZone(ZoneRecord& zone, uint32_t mask, int32_t layer, V v,
                     PresetActivityBlock* activity) noexcept {
  // The walk follows kZoneOrder, not the order of the bits. Activity is marked before the rule
  // runs, so it shows even when the rule changes nothing.
  for (const D d : kZoneOrder) {
    if ((mask & RoutingBit(d)) == 0) continue;
    MarkActivity(activity, layer, d, WholeValue(v));
    if (!ApplyToZone(zone, d, v)) return false;
  }
  return true;
}

// V is int32_t for controllers and float for pitch bend, which keeps the bend's fraction until a
// rule asks for a whole number. An empty mask, a layer out of range or no Preset leaves everything
// untouched.
template <typename V>
void ApplyToZones(uint32_t mask, int32_t layer, V v) noexcept {
  if (mask == 0 || layer < 0 || layer >= kVoiceLayerCount) return;
  PresetRecord* preset = gEditedPreset.load(std::memory_order_acquire);
  if (!preset) return;
  const int32_t channel = preset->layerChannel[layer];
  const ZoneRecord* previous = nullptr;
  for (int32_t key = 0; key < kKeyCount; ++key) {
    ZoneRecord* zone = preset->keyZonePointer[layer][key];
    // A zone spread over neighbouring keys appears once per key, and comparing with the last one
    // handled applies it once: twelve keys in a row cost one pass. Only that last zone is
    // remembered, so one that returns after another controllable zone is applied again.
    if (!zone || zone == previous || zone->play.noControl != 0) continue;
    previous = zone;
    // Copy and LSes zones take no destination; their voices still follow the zone.
    if (zone->play.type <= kZoneDynL &&
        !ApplyMaskToZone(*zone, mask, layer, v, preset->activity))
      continue;
    // This runs after the whole mask is written, so voices never see a zone with half of its new
    // values.
    UpdateZoneVoices(*zone, mask, channel);
  }
}

}  // namespace

// The 32 destinations fill a 32-bit mask, and the cast makes the sign bit an ordinary one to test.
void ApplyControlToZones(int32_t mask, int32_t layer, int32_t value) noexcept {
  ApplyToZones(static_cast<uint32_t>(mask), layer, value);
}

// The low byte becomes a fraction of one step: bytes 0 and 64 give exactly 64.0, and 127 and 127
// give 128.0.
void ApplyPitchBendToZones(int32_t mask, int32_t layer, int32_t lsb, int32_t msb) noexcept {
  const float v = static_cast<float>(msb) + static_cast<float>(lsb) / 127.0f;
  ApplyToZones(static_cast<uint32_t>(mask), layer, v);
}
