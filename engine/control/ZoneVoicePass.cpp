// The voices of a controlled zone take its new values, step by step in a fixed order: each
// step copies what the zone rule wrote into the voice's copy and its playback state, so that
// sounding notes glide, crossfade or jump rather than click.
#include "engine/control/ZoneVoicePass.h"

#include "data/libraries/EditorSelection.h"
#include "data/records/RoutingDestination.h"
#include "engine/control/ParameterRules.h"
#include "engine/control/VoiceJump.h"
#include "engine/render/Crossfade.h"
#include "engine/render/VoiceFilter.h"
#include "engine/voices/VoicePool.h"

namespace {

using D = RoutingDestination;

bool Has(uint32_t mask, D d) noexcept { return (mask & RoutingBit(d)) != 0; }

bool PatternMode(int32_t mode) noexcept {
  return mode == kPlayModePattern || mode == kPlayModePatternCrossfade;
}

// Turning round is done as a crossfade from the old direction to the new one, both starting at the
// same point of the sound.
void FollowDirection(Voice& voice, const VoiceZoneCopy& zone) noexcept {
  const int32_t direction = zone.direction != 0 ? 1 : 0;
  // A FadeFactor of zero or more means a fade is running, and its saved position must not be
  // overwritten. A turn that arrives meanwhile is skipped here and needs a later control message
  // to take effect.
  if (direction == voice.Direction || voice.FadeFactor >= 0.0f) return;
  // This is the direction being left, the opposite of the new one. It goes with the position and
  // fraction saved below.
  voice.FadeDirection = direction == 0 ? 1 : 0;
  voice.Direction = direction;
  voice.ZoneCopy.direction = direction;
  voice.FadePosition = voice.Position;
  voice.FadeFraction = voice.Fraction;
  voice.FadeFactor = gCrossfadeStart;
}

void FollowStart(Voice& voice, const VoiceZoneCopy& zone, bool absolute) noexcept {
  VoiceZoneCopy& copy = voice.ZoneCopy;
  // ControlledStart remembers the start the voice last jumped to, so a repeated message with the
  // same start does not make it jump again.
  if (zone.start == voice.ControlledStart) return;
  // Without jumpToStart the voice only learns the new bounds and keeps its position.
  // ControlledStart is not updated on this path.
  if (copy.jumpToStart == 0) {
    copy.start = zone.start;
    copy.end = zone.end;
    return;
  }
  copy.start = copy.previousStart = voice.ControlledStart = zone.start;
  copy.relativeStart = zone.relativeStart;
  copy.end = zone.end;
  if (absolute) copy.absoluteStart = zone.absoluteStart;
  // The jump is given nothing but the voice, so the copy must hold the new start and end before it
  // is called.
  JumpToStart(voice);
}

// A reset replaces these values whatever other bits the mask holds. It runs after the start and
// length steps and before those for levels, filter and tables, which may then write the same
// zone's values again.
void FollowReset(Voice& voice, const VoiceZoneCopy& zone) noexcept {
  VoiceZoneCopy& copy = voice.ZoneCopy;
  copy.absoluteStart = zone.absoluteStart;
  copy.start = zone.start;
  copy.playPosition = zone.playPosition;
  copy.baseLength = zone.baseLength;
  copy.length = zone.length;
  copy.end = zone.end;
  copy.range = zone.range;
  copy.overdrive = zone.overdrive;
  copy.feedback = zone.feedback;
  copy.gateOn = zone.gateOn;
  copy.inputLevel = zone.inputLevel;
  copy.erase = zone.erase;
  copy.spiral = zone.spiral;
  copy.playMode = zone.playMode;
  copy.fuzz = zone.fuzz;
  copy.patternNumber = zone.patternNumber;
  copy.resonanceDepth = zone.resonanceDepth;
  copy.resonance = zone.resonance;
  copy.scrub = zone.scrub;
  copy.pitchRatio = zone.pitchRatio;
  copy.filterFrequency = zone.filterFrequency;
  copy.filterQ = zone.filterQ;
  voice.InputLevel = zone.inputLevel;
  // Current and previous take the same value, so nothing is left to ramp from after a reset. The
  // OutputLevel step in FollowZone instead keeps the old level as the previous one.
  copy.levelPrevious = copy.level = zone.levelPrevious;
  copy.panLeftPrevious = copy.panLeft = zone.panLeftPrevious;
  copy.panRightPrevious = copy.panRight = zone.panRightPrevious;
  SetScrub(voice, static_cast<float>(zone.scrub));
}

void FollowPattern(Voice& voice, const VoiceZoneCopy& zone) noexcept {
  VoiceZoneCopy& copy = voice.ZoneCopy;
  copy.patternNumber = zone.patternNumber;
  // The voice's own play mode decides here, not the zone's. The number is already stored above,
  // but outside the pattern modes, or for number 0, the playing element does not move.
  if (!PatternMode(copy.playMode) || copy.patternNumber == 0) return;
  const PatternRecord* pattern = PatternOf(copy.patternNumber);
  if (!pattern) return;
  voice.ControlledPattern = copy.patternNumber;
  // A new pattern starts from its first element instead of keeping the place reached in the old
  // one.
  voice.CurrentElement = pattern->firstElement;
}

// Some steps write the voice's playback fields, some its zone copy and some both. The order
// matters where steps share fields: start before length, table selection and index before the
// table value.
void FollowZone(Voice& voice, const VoiceZoneCopy& zone, uint32_t mask) noexcept {
  VoiceZoneCopy& copy = voice.ZoneCopy;
  if (Has(mask, D::PlayDirection) && zone.playMode == 2) FollowDirection(voice, zone);
  // Speed is worked out afresh from the voice's own ratio, so repeated messages do not pile up:
  // 1.5 with a zone ratio of 2.0 gives 3.0 every time.
  if (Has(mask, D::Tuning)) voice.Speed = voice.PitchRatio * zone.pitchRatio;
  if (Has(mask, D::Scrub) && zone.playMode == 7) SetScrub(voice, static_cast<float>(zone.scrub));
  // Unlike a new start, the offset is not compared with the last one, so each message with this
  // bit calls the jump.
  if (Has(mask, D::RgnSpOffset)) JumpToOffset(voice, zone.startOffset);
  if (Has(mask, D::AbsRegionStart) || Has(mask, D::RelRegionStart))
    FollowStart(voice, zone, Has(mask, D::AbsRegionStart));
  if (Has(mask, D::RegionLength)) {
    copy.length = zone.length;
    copy.end = zone.end;
  }
  if (Has(mask, D::ZoneReset)) FollowReset(voice, zone);
  if (Has(mask, D::InputLevel)) voice.InputLevel = copy.inputLevel = zone.inputLevel;
  if (Has(mask, D::RecFeedback)) voice.Feedback = copy.feedback = zone.feedback;
  if (Has(mask, D::RecOverdrive)) voice.Overdrive = copy.overdrive = zone.overdrive;
  if (Has(mask, D::RecErase)) {
    // The gain in force has to be saved before the next line replaces it; in the other order both
    // previous gains would equal the new one and the old value would be lost.
    voice.PrevRecordGain = voice.PrevMonitorGain = voice.RecordGain;
    voice.RecordGain = zone.erase;
  }
  if (Has(mask, D::RecThreshold)) voice.GateOnLevel = zone.gateOn;
  if (Has(mask, D::Panning)) {
    // The copy's previous gains are left alone, so they still hold the old position while these
    // hold the new one.
    copy.panLeft = zone.panLeft;
    copy.panRight = zone.panRight;
  }
  if (Has(mask, D::Resonance)) voice.Resonance = zone.resonance;
  if (Has(mask, D::ResoDepth)) voice.Depth = zone.resonanceDepth;
  if (Has(mask, D::FilterFreq)) SetFilterFrequency(voice, copy.filterType, zone.filterFrequency);
  if (Has(mask, D::FilterQ)) SetFilterQ(voice, copy.filterType, zone.filterQ);
  if (Has(mask, D::Fuzz)) voice.Fuzz = zone.fuzz;
  if (Has(mask, D::Spiralness)) voice.Spiral = zone.spiral;
  if (Has(mask, D::OutputLevel)) {
    // The voice's present level becomes the start of the ramp, and must be saved before the new
    // one is stored. The zone's levelPrevious equals its level after the OutputLevel rule.
    copy.levelPrevious = copy.level;
    copy.level = zone.levelPrevious;
  }
  // Selection and index go first, so a mask holding all three bits writes its value into the new
  // table at the new place.
  if (Has(mask, D::SelectTable)) {
    copy.tableWriteSelect = zone.tableWriteSelect;
    gRequestedTable.store(copy.tableWriteSelect, std::memory_order_release);
  }
  if (Has(mask, D::TableIndex)) copy.tableWriteIndex = zone.tableWriteIndex;
  if (Has(mask, D::TableValue)) {
    copy.tableWriteValue = zone.tableWriteValue;
    // The table is written from here and not by the zone rule, so with no matching voice this pass
    // writes nothing, and with several the same value is written once for each.
    WriteTableValue(copy.tableWriteSelect, copy.tableWriteIndex, copy.tableWriteValue);
  }
  if (Has(mask, D::TableLength)) {
    copy.tableWriteLength = zone.tableWriteLength;
    WriteTableLength(copy.tableWriteSelect, copy.tableWriteLength);
  }
  if (Has(mask, D::PatternSelect)) FollowPattern(voice, zone);
  if (Has(mask, D::WaveMix)) voice.WaveEnvelope.Level = zone.waveMix;
}

}  // namespace

// Voices are matched by channel and zone id, and their own copy can also refuse control. The visit
// count ends the walk after kVoiceCount steps even if the list were changed into a loop.
void UpdateZoneVoices(const ZoneRecord& zone, uint32_t mask, int32_t channel) noexcept {
  int32_t visits = kVoiceCount;
  for (Voice* voice = gActiveVoices; voice && visits-- > 0; voice = voice->Next) {
    if (voice->Channel != channel || voice->ZoneCopy.noControl != 0 ||
        voice->ZoneCopy.id != zone.play.id)
      continue;
    FollowZone(*voice, zone.play, mask);
  }
}
