// The tables of the modulation slots.
#include "engine/control/ModulationSlots.h"

namespace {
using D = RoutingDestination;
using Z = SlotZones;
}  // namespace

// Fixes what each modulation slot drives, where it applies and when it is handled. The
// destination, zone and curve tables are indexed by slot number, while the two order tables
// contain slot numbers and are read from front to back. Changing a slot's number therefore means
// changing all of them together with the enum.
const RoutingDestination kSlotDestination[kModulationSlots] = {
    D::AbsRegionStart, D::RgnSpOffset,   D::RelRegionStart, D::RegionLength, D::OutputLevel,
    D::Fuzz,           D::InputLevel,    D::RecFeedback,    D::RecOverdrive, D::RecErase,
    D::RecThreshold,   D::PatternSelect, D::Spiralness,     D::FilterQ,      D::Resonance,
    D::ResoDepth,      D::FilterFreq,    D::Panning,        D::PlayDirection, D::Tuning,
    D::Scrub,          D::SelectTable,   D::TableIndex,     D::TableValue,   D::TableLength,
    D::PatternParm1,   D::PatternParm2,  D::PatternParm3,   D::PatternParm4, D::WaveMix,
};

// Each slot appears exactly once. The absolute start (0) precedes the relative start (2), which
// builds on it, and the Table selection (21) precedes the index, value and length writes (22 to
// 24) that use it.
const int32_t kSlotUpdateOrder[kModulationSlots] = {
    0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 16, 13, 14,
    15, 17, 5, 21, 22, 23, 24, 18, 19, 20, 25, 26, 27, 28, 29,
};

const SlotZones kSlotZones[kModulationSlots] = {
    Z::Every,    Z::Every,    Z::Every,    Z::Every,    Z::Every,     // 0..4
    Z::PlayOnly, Z::RecOnly,  Z::RecOnly,  Z::RecOnly,  Z::RecOnly,   // 5..9
    Z::RecOnly,  Z::PlayOnly, Z::PlayOnly, Z::PlayOnly, Z::PlayOnly,  // 10..14
    Z::PlayOnly, Z::PlayOnly, Z::Every,    Z::PlayOnly, Z::PlayOnly,  // 15..19
    Z::PlayOnly, Z::Every,    Z::Every,    Z::Every,    Z::Every,     // 20..24
    Z::PlayOnly, Z::PlayOnly, Z::PlayOnly, Z::PlayOnly, Z::PlayOnly,  // 25..29
};

// Numeric order except that 22 comes before 21: when one Controller holds just these two slots,
// the step of slot 21 is the one that remains saved.
const int32_t kSlotStopOrder[kModulationSlots] = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
    15, 16, 17, 18, 19, 20, 22, 21, 23, 24, 25, 26, 27, 28, 29,
};

// Each entry names a field, to be read from whichever zone copy is at hand. A null entry sends the
// slot to the direct rules, so a slot given a curve here also needs a case in ApplyCurved.
float* VoiceZoneCopy::* const kSlotCurve[kModulationSlots] = {
    &VoiceZoneCopy::absoluteStartCurve,   // 0
    nullptr,                              // 1
    &VoiceZoneCopy::relativeStartCurve,   // 2
    &VoiceZoneCopy::lengthCurve,          // 3
    &VoiceZoneCopy::levelCurve,           // 4
    &VoiceZoneCopy::fuzzCurve,            // 5
    &VoiceZoneCopy::inputLevelCurve,      // 6
    &VoiceZoneCopy::feedbackCurve,        // 7
    &VoiceZoneCopy::overdriveCurve,       // 8
    nullptr,                              // 9
    &VoiceZoneCopy::thresholdCurve,       // 10
    &VoiceZoneCopy::patternSelectCurve,   // 11
    &VoiceZoneCopy::spiralCurve,          // 12
    &VoiceZoneCopy::filterQCurve,         // 13
    &VoiceZoneCopy::resonanceCurve,       // 14
    &VoiceZoneCopy::resonanceDepthCurve,  // 15
    &VoiceZoneCopy::filterFrequencyCurve,  // 16
    &VoiceZoneCopy::panCurve,             // 17
    nullptr,                              // 18
    &VoiceZoneCopy::tuningCurve,          // 19
    &VoiceZoneCopy::scrubCurve,           // 20
    nullptr, nullptr, nullptr, nullptr,   // 21..24
    nullptr, nullptr, nullptr, nullptr,   // 25..28
    &VoiceZoneCopy::waveMixCurve,         // 29
};

// The loop that writes changes and the list of held ids both ask this, so a Controller held only
// by these two slots counts as not held by the voice.
bool SlotFollowsChanges(int32_t slot) noexcept {
  return slot != kSlotFuzz && slot != kSlotTableLength;
}

bool SlotAppliesTo(int32_t slot, int32_t type) noexcept {
  // Checked before the table is indexed. A type that is neither Rec. nor Play still passes for
  // slots marked Every.
  if (slot < 0 || slot >= kModulationSlots) return false;
  switch (kSlotZones[slot]) {
    case Z::Every:
      return true;
    case Z::RecOnly:
      return type == kZoneRec;
    case Z::PlayOnly:
      return type == kZonePlay;
  }
  return false;
}
