// Control of single voices: the choice of the newest voice of a key, the destinations each
// voice type takes, and the rules that write the voice's copy of its zone and its playback.
#include "engine/control/VoiceControl.h"

#include "data/libraries/EditorSelection.h"
#include "data/records/PresetRecord.h"
#include "engine/control/ControlActivity.h"
#include "engine/control/ControlCurve.h"
#include "engine/control/ParameterRules.h"
#include "engine/control/RegionRules.h"
#include "engine/control/VoiceJump.h"
#include "engine/render/Saturate.h"
#include "engine/render/VoiceFilter.h"
#include "engine/voices/VoicePool.h"

namespace {

using D = RoutingDestination;

// Carries one control value to the newest voice of a key. The voice's zone type picks an ordered
// list of destinations; each one whose bit is in the mask is marked as active, passed through its
// curve and written to the voice, its zone copy, or a shared Pattern or Table. The list order is
// part of the behaviour: the table select and index come before the table value, so one control
// that drives all three writes at the new place.
constexpr D kPlayOrder[] = {
    D::RelRegionStart, D::RgnSpOffset,  D::AbsRegionStart, D::RegionLength, D::PlayDirection,
    D::Tuning,         D::Scrub,        D::FilterFreq,     D::FilterQ,      D::Resonance,
    D::ResoDepth,      D::OutputLevel,  D::Fuzz,           D::Spiralness,   D::PatternParm1,
    D::PatternParm2,   D::PatternParm3, D::PatternParm4,   D::Panning,      D::SelectTable,
    D::TableIndex,     D::TableValue,   D::TableLength,    D::PatternSelect, D::WaveMix,
};
// The length comes after the start moves, so a recording region is cut against the start it has
// just been given.
constexpr D kRecOrder[] = {
    D::RelRegionStart, D::RgnSpOffset, D::AbsRegionStart, D::InputLevel, D::RecFeedback,
    D::RecOverdrive,   D::RecErase,    D::RecThreshold,   D::RegionLength, D::OutputLevel,
};
// This type takes only the moves of its start and start-point offset; other bits in the mask have
// no effect on it.
constexpr D kDynLoadOrder[] = {D::RelRegionStart, D::RgnSpOffset, D::AbsRegionStart};

struct Order {
  const D* first;
  int32_t count;
};

Order OrderOf(int32_t type) noexcept {
  switch (type) {
    case kZonePlay:
      return {kPlayOrder, static_cast<int32_t>(std::size(kPlayOrder))};
    case kZoneRec:
      return {kRecOrder, static_cast<int32_t>(std::size(kRecOrder))};
    case kZoneDynL:
      return {kDynLoadOrder, static_cast<int32_t>(std::size(kDynLoadOrder))};
    default:
      // An empty order makes TreatVoice's loop do nothing for other zone types.
      return {nullptr, 0};
  }
}

// The layer alone is not enough: a voice started on another channel, or one whose zone copy
// refuses control, is passed over.
bool Chosen(const Voice& voice, int32_t channel, int32_t layer, int32_t key) noexcept {
  return voice.Channel == channel && voice.Layer == layer && voice.ZoneCopy.noControl == 0 &&
         voice.Key == key;
}

// A start moved under "jump to start" takes the voice there at once.
void FollowMovedStart(Voice& voice) noexcept {
  VoiceZoneCopy& p = voice.ZoneCopy;
  if (p.jumpToStart == 0) return;
  // Recording the new start as previousStart makes a repeat of the same relative start compare
  // equal, so it does not jump again.
  voice.ControlledStart = p.previousStart = p.start;
  JumpToStart(voice);
}

void PatternSelect(Voice& voice, float c) noexcept {
  VoiceZoneCopy& p = voice.ZoneCopy;
  const int32_t number = PatternNumberFor(c);
  if (number == 0) return;
  // The number is kept in every play mode, but only the two pattern modes go on to switch the
  // Pattern being played.
  p.patternNumber = number;
  if ((p.playMode != kPlayModePattern && p.playMode != kPlayModePatternCrossfade) ||
      number == voice.ControlledPattern)
    return;
  PatternRecord* pattern = PatternOf(number);
  if (!pattern) return;
  // Set only after the lookup has succeeded, so a number without a Pattern can be tried again
  // later.
  voice.ControlledPattern = number;
  p.pattern = pattern;
  // The current element belongs to the former Pattern, so play restarts at the new one's first
  // element.
  voice.CurrentElement = pattern->firstElement;
}

// Destinations without a curve take the value directly; "Ignore", and "Dynamic" on the length,
// skip theirs.
bool VoiceCurve(const Voice& voice, const ZoneRecord& zone, D d, int32_t v, float& c) noexcept {
  const CurveSlot& slot = CurveOf(d);
  // c stays 0 here, so a destination without a curve must work from v in ApplyToVoice.
  if (!slot.number) return true;
  const int32_t number = zone.*slot.number;
  if (d == D::RegionLength && number == kDynamicCurve) return false;
  // The curve number comes from the zone, but the curve's values come from the voice's own copy.
  return ReadCurve(number, voice.ZoneCopy.*slot.values, static_cast<float>(v), c);
}

void ApplyToVoice(Voice& voice, const ZoneRecord& zone, D d, int32_t v) noexcept {
  VoiceZoneCopy& p = voice.ZoneCopy;
  float c = 0.0f;
  if (!VoiceCurve(voice, zone, d, v, c)) return;
  switch (d) {
    case D::RelRegionStart:
      if (MoveRelativeStart(p, c)) FollowMovedStart(voice);
      break;
    case D::RgnSpOffset:
      // Measured from the current start, so a start moved earlier in the same pass counts: v = 64
      // in a length of 1000 lands 503 frames in.
      p.startOffset = AddFrames(p.start, OffsetInRegion(static_cast<float>(v), p.length));
      JumpToOffset(voice, p.startOffset);
      break;
    case D::AbsRegionStart:
      if (MoveAbsoluteStart(p, zone, c)) FollowMovedStart(voice);
      break;
    case D::InputLevel:
      voice.InputLevel = c / 127.0f;
      break;
    case D::RecFeedback:
      voice.Feedback = c / 127.0f;
      break;
    case D::RecOverdrive:
      voice.Overdrive = c / 127.0f;
      break;
    case D::RecErase:
      // The old gain must be saved before the next line overwrites it; both previous gains take
      // the record gain.
      voice.PrevRecordGain = voice.PrevMonitorGain = voice.RecordGain;
      // Erase works inversely: 0 keeps a gain of 1 and 127 brings it to 0.
      voice.RecordGain = (127.0f - static_cast<float>(v)) / 127.0f;
      break;
    case D::RecThreshold:
      voice.GateOnLevel = static_cast<int16_t>(SaturatingTrunc(c));
      break;
    case D::RegionLength:
      // Scaled from baseLength rather than the current length, so repeated control does not
      // compound.
      SetRegionLength(p, c, p.baseLength, 64.0);
      break;
    case D::OutputLevel:
      p.levelPrevious = p.level;
      p.level = c / 127.0f;
      break;
    case D::PlayDirection:
      TurnPlayDirection(voice, v >= 64 ? 1 : 0);
      break;
    case D::Tuning:
      // Computed from PitchRatio, not from the current Speed, so successive tunings replace each
      // other instead of adding up.
      voice.Speed = voice.PitchRatio * TuningRatio(c);
      break;
    case D::Scrub:
      if (p.playMode == 7) SetScrub(voice, c);
      break;
    case D::FilterFreq:
      p.filterFrequency = FilterFrequencyFor(c);
      SetFilterFrequency(voice, p.filterType, p.filterFrequency);
      break;
    case D::FilterQ:
      p.filterQ = FilterQFor(c);
      SetFilterQ(voice, p.filterType, p.filterQ);
      break;
    case D::Resonance:
      voice.Resonance = static_cast<float>(SaturatingTrunc(2.0f * c));
      break;
    case D::ResoDepth:
      // Maps 0 to -1 and 64 to 0; 127 stops just short of 1, at 0.984.
      voice.Depth = c / 64.0f - 1.0f;
      break;
    case D::Fuzz:
      p.fuzz = voice.Fuzz = c * 0.25f;
      break;
    case D::Spiralness:
      // Gives 2 for c = 0 and 256 for c = 127.
      voice.Spiral = SaturatingTrunc(2.0f * (1.0f + c));
      break;
    case D::PatternParm1:
    case D::PatternParm2:
    case D::PatternParm3:
    case D::PatternParm4:
      // Needs the four PatternParm destinations to stay consecutive in the enum, since their
      // distance from the first is the map number. The raw value is the index, and the write goes
      // through the Pattern, not the voice's copy.
      WritePatternMap(p.pattern, static_cast<int32_t>(d) - static_cast<int32_t>(D::PatternParm1), v);
      break;
    case D::Panning: {
      const PanGains gains = PanFor(c);
      p.panLeft = gains.left;
      p.panRight = gains.right;
      break;
    }
    case D::SelectTable: {
      const int32_t select = TableSelectFor(v);
      // With no Table at all, the earlier selection stays and no request is made.
      if (select < 0) break;
      p.tableWriteSelect = select;
      gRequestedTable.store(select, std::memory_order_release);
      break;
    }
    case D::TableIndex:
      // Four entries per step spread 0..127 over the 512 table positions: 127 gives 508.
      p.tableWriteIndex = 4 * v;
      break;
    case D::TableValue:
      p.tableWriteValue = static_cast<float>(v);
      WriteTableValue(p.tableWriteSelect, p.tableWriteIndex, p.tableWriteValue);
      break;
    case D::TableLength:
      // Values 0..127 give lengths 1..128.
      p.tableWriteLength = v + 1;
      WriteTableLength(p.tableWriteSelect, p.tableWriteLength);
      break;
    case D::PatternSelect:
      PatternSelect(voice, c);
      break;
    case D::WaveMix:
      voice.WaveEnvelope.Level = c / 127.0f;
      break;
    default:
      break;
  }
}

void TreatVoice(Voice& voice, const ZoneRecord& zone, uint32_t mask, int32_t layer, int32_t v,
                PresetActivityBlock* activity) noexcept {
  const Order order = OrderOf(voice.ZoneCopy.type);
  for (int32_t i = 0; i < order.count; ++i) {
    const D d = order.first[i];
    if ((mask & RoutingBit(d)) == 0) continue;
    // Marked before the curve is read, so the activity shows even when the curve ignores the
    // value.
    MarkActivity(activity, layer, d, v);
    ApplyToVoice(voice, zone, d, v);
  }
}

}  // namespace

void ApplyControlToVoices(int32_t mask, int32_t layer, int32_t key, int32_t value) noexcept {
  // The bounds must be checked before layer and key index the preset's arrays below.
  if (mask == 0 || layer < 0 || layer >= kVoiceLayerCount || key < 0 || key >= kKeyCount) return;
  PresetRecord* preset = gEditedPreset.load(std::memory_order_acquire);
  if (!preset) return;
  const ZoneRecord* zone = preset->keyZonePointer[layer][key];
  if (!zone) return;
  const int32_t channel = preset->layerChannel[layer];
  int32_t matched = 0;
  int32_t newest = 0;
  // Limits each walk to the number of voices in the pool, so a list that linked back on itself
  // could not hold up the audio thread.
  int32_t visits = kVoiceCount;
  for (Voice* voice = gActiveVoices; voice && visits-- > 0; voice = voice->Next) {
    if (!Chosen(*voice, channel, layer, key)) continue;
    // The first match sets the age whatever its value, so the initial 0 is never compared with a
    // real age.
    if (matched == 0 || voice->Age > newest) newest = voice->Age;
    ++matched;
  }
  if (matched == 0) return;
  visits = kVoiceCount;
  for (Voice* voice = gActiveVoices; voice && visits-- > 0; voice = voice->Next) {
    // Voices that share the newest age are all treated, which is why a second walk is needed
    // instead of one remembered pointer.
    if (!Chosen(*voice, channel, layer, key) || voice->Age != newest) continue;
    TreatVoice(*voice, *zone, static_cast<uint32_t>(mask), layer, value, preset->activity);
  }
}
