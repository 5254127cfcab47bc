// The reset rules of the controllable zone parameters.
#include "data/records/ZoneReset.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "data/records/FilterCurves.h"
#include "data/libraries/Libraries.h"
#include "data/records/PatternDefaults.h"
#include "data/records/PresetRecord.h"
#include "data/records/ZoneScales.h"
#include "data/records/ZoneUnits.h"

namespace {

// Rebuilds play fields that control has changed from the zone's settings, which are only read, so
// repeating a reset gives the same values. ResetRuntimeFields is the common core: ResetZoneRuntime
// runs it for one zone and ResetPresetZones for the zones on the keys of the edited Preset.
// ResetZoneParameter instead redoes the fields of one parameter, partly through the same helpers.
// Whether Pattern elements are reset depends on the play mode in the play fields, so the order of
// restoring matters there.
void ResetRegion(ZoneRecord& z) noexcept {
  auto& p = z.play;
  const int32_t start = FramesFromUnits(z.startUnits, z.startRemainder);
  const int32_t length = FramesFromUnits(z.lengthUnits, z.lengthRemainder);
  p.absoluteStart = start;
  p.start = start;
  p.playPosition = start;
  p.baseLength = length;
  p.length = length;
  // Start and length can each sit at the int32 limit, so they are added in 64 bits. Two values of
  // 2147483647 give an end of 2147483647 instead of overflowing.
  p.end = static_cast<int32_t>(std::clamp<int64_t>(int64_t{start} + length,
                                                   std::numeric_limits<int32_t>::min(),
                                                   std::numeric_limits<int32_t>::max()));
  p.range = FramesFromUnits(z.rangeUnits, z.rangeRemainder);
}

void ResetPanning(ZoneRecord& z) noexcept {
  auto& p = z.play;
  // Only the side away from the pan is lowered: -30 gives left 1.0 and right 0.7, +30 gives left
  // 0.7 and right 1.0, and 0 leaves both at 1.0. The Previous fields get the same values, so no
  // difference from the old pan remains.
  const int32_t pan = z.panSetting;
  if (pan < 0) {
    p.panRight = p.panRightPrevious = static_cast<float>(100 + pan) / 100.0f;
    p.panLeft = p.panLeftPrevious = 1.0f;
  } else {
    p.panLeft = p.panLeftPrevious = static_cast<float>(100 - pan) / 100.0f;
    p.panRight = p.panRightPrevious = 1.0f;
  }
}

// A setting that only a damaged record holds outside 0..99 must still not index past a curve.
float FilterCurveValue(const float (&curve)[100], int32_t index) noexcept {
  return curve[std::clamp(index, 0, 99)];
}

// Does not clamp: 100 gives 1.0 and 150 gives 1.5.
float Percent(int32_t setting) noexcept { return static_cast<float>(setting) / 100.0f; }

// Looks the Envelope up by the index that counts from 0, not by ampEnvelopeNumber. The zone
// borrows the pointer from the library.
void ResetAmpEnvelope(ZoneRecord& zone) noexcept {
  // An index no Envelope answers keeps the envelope the zone has.
  if (zone.ampEnvelopeIndex >= 0 && zone.ampEnvelopeIndex < gEnvelopeCount &&
      zone.ampEnvelopeIndex < kMaxEnvelopes && gEnvelopes[zone.ampEnvelopeIndex])
    zone.ampEnvelope = gEnvelopes[zone.ampEnvelopeIndex];
}

// In the pattern play modes, the elements of the zone's Pattern back to their settings.
void ResetPatternElements(ZoneRecord& zone) noexcept {
  // Tests the mode now in the play fields, which control may have changed, not playModeSetting. A
  // null Pattern is passed over.
  const auto& p = zone.play;
  if ((p.playMode == kPlayModePattern || p.playMode == kPlayModePatternCrossfade) && p.pattern)
    ResetPatternToSettings(*p.pattern);
}

// The play fields a zone reset and a program change both give back.
void ResetRuntimeFields(ZoneRecord& z) noexcept {
  auto& p = z.play;
  // Also moves playPosition back to the region start, but leaves startCopy and relativeStart as
  // they are.
  ResetRegion(z);
  p.overdrive = Percent(z.overdriveSetting);
  p.feedback = Percent(z.feedbackSetting);
  p.inputLevel = Percent(z.inputLevelSetting);
  p.gateOn = static_cast<int16_t>(z.gateOnSetting);
  // Erase has no setting behind it, so its reset value is fixed.
  p.erase = 1.0f;
  p.level = p.levelPrevious = Percent(z.levelSetting);
  p.spiral = z.spiralSetting;
  p.playMode = z.playModeSetting;
  p.scrub = z.scrubSetting;
  p.fuzz = static_cast<float>(z.fuzzSetting) / 127.0f;
  p.patternNumber = 0;
  ResetPanning(z);
  // Maps the setting to a signed depth around 64: 0 gives -1.0, 64 gives 0.0 and 96 gives 0.5.
  p.resonanceDepth = static_cast<float>(z.depthSetting) / 64.0f - 1.0f;
  p.resonance = static_cast<float>(z.resonanceSetting);
  p.pitchRatio = 1.0f;
  p.filterFrequency = FilterCurveValue(gFilterFreqCurve, z.filterFrequencyIndex);
  p.filterQ = FilterCurveValue(gFilterQCurve, z.filterQIndex);
}

}  // namespace

void ResetZoneRuntime(ZoneRecord& zone, int32_t value) noexcept {
  if (value != 0 || zone.play.noControl != 0) return;
  ResetRuntimeFields(zone);
  zone.play.relativeStart = 0;
  // Read after ResetRuntimeFields has restored playMode, so the zone's setting decides about the
  // elements, not a mode that control had chosen.
  const int32_t mode = zone.play.playMode;
  if (mode == kPlayModePattern || mode == kPlayModePatternCrossfade)
    ResetElementsToSettings(zone.play.patternElements);
}

void ResetPresetZones() noexcept {
  // Loaded once, so the whole walk stays on one Preset even if the pointer changes meanwhile. The
  // acquire order makes what was written before a release store of the pointer visible here.
  const PresetRecord* preset = gEditedPreset.load(std::memory_order_acquire);
  if (!preset) return;
  const ZoneRecord* last = nullptr;
  for (int32_t layer = 0; layer < kVoiceLayerCount; ++layer) {
    for (int32_t key = 0; key < kKeyCount; ++key) {
      ZoneRecord* zone = preset->keyZonePointer[layer][key];
      // Compares with the previous zone only, which handles a zone spread over neighbouring keys.
      // Keys holding A, A, B, A reset A, B and A again; the second pass over A writes the same
      // values.
      if (!zone || zone == last) continue;
      last = zone;
      ResetRuntimeFields(*zone);
      // Direction and Envelope are restored here rather than in ResetRuntimeFields, so a "Zone
      // reset" through ResetZoneRuntime keeps both.
      zone->play.direction = 0;
      ResetAmpEnvelope(*zone);
    }
  }
}

void ResetZoneParameter(ZoneRecord& zone, RoutingDestination parameter) noexcept {
  auto& p = zone.play;
  switch (parameter) {
    // The three share one rule because the end is the sum of start and length, so restoring one of
    // them alone would leave the region inconsistent.
    case RoutingDestination::AbsRegionStart:
    case RoutingDestination::RelRegionStart:
    case RoutingDestination::RegionLength:
      ResetRegion(zone);
      // Must follow ResetRegion, which sets the start but not this copy.
      p.startCopy = p.start;
      break;
    case RoutingDestination::OutputLevel:
      p.level = p.levelPrevious = Percent(zone.levelSetting);
      break;
    case RoutingDestination::Panning:
      ResetPanning(zone);
      break;
    case RoutingDestination::Tuning:
      p.pitchRatio = 1.0f;
      break;
    case RoutingDestination::Fuzz:
      p.fuzz = FuzzOfSetting(zone.fuzzSetting);
      break;
    case RoutingDestination::EnvelopeSelect:
      ResetAmpEnvelope(zone);
      break;
    case RoutingDestination::PatternSelect:
      // Back to the zone's own Pattern, the one whose elements the next call resets.
      p.patternNumber = 0;
      ResetPatternElements(zone);
      break;
    // ResetPatternElements is not told which of the four lost its control, so what the other three
    // wrote is given back as well.
    case RoutingDestination::PatternParm1:
    case RoutingDestination::PatternParm2:
    case RoutingDestination::PatternParm3:
    case RoutingDestination::PatternParm4:
      ResetPatternElements(zone);
      break;
    case RoutingDestination::Spiralness:
      p.spiral = zone.spiralSetting;
      break;
    case RoutingDestination::PlayDirection:
      p.playMode = zone.playModeSetting;
      break;
    case RoutingDestination::Resonance:
      // A setting of 64 gives 128, the value a new zone starts with.
      p.resonance = ResonanceOfSetting(zone.resonanceSetting);
      break;
    case RoutingDestination::ResoDepth:
      // The same formula as in ResetRuntimeFields; the two have to change together.
      p.resonanceDepth = static_cast<float>(zone.depthSetting) / 64.0f - 1.0f;
      break;
    case RoutingDestination::Scrub:
      p.scrub = zone.scrubSetting;
      break;
    case RoutingDestination::InputLevel:
      p.inputLevel = Percent(zone.inputLevelSetting);
      break;
    case RoutingDestination::RecFeedback:
      p.feedback = Percent(zone.feedbackSetting);
      break;
    case RoutingDestination::RecOverdrive:
      p.overdrive = Percent(zone.overdriveSetting);
      break;
    case RoutingDestination::RecErase:
      p.erase = 1.0f;
      break;
    case RoutingDestination::RecThreshold:
      p.gateOn = static_cast<int16_t>(zone.gateOnSetting);
      break;
    case RoutingDestination::FilterFreq:
      p.filterFrequency = FilterCurveValue(gFilterFreqCurve, zone.filterFrequencyIndex);
      break;
    case RoutingDestination::FilterQ:
      p.filterQ = FilterCurveValue(gFilterQCurve, zone.filterQIndex);
      break;
    case RoutingDestination::SelectTable:
      // No setting stands behind this field, so it returns to the 0 of a new zone.
      p.tableWriteSelect = 0;
      break;
    default:
      break;
  }
}
