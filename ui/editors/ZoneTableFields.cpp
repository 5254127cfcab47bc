// The panes' Table fields.
#include "ui/editors/ZoneTableFields.h"

namespace {

// Maps a Table pane, and for one pane also the play mode, to a pair of member pointers: the Table
// number in the zone record and the curve in its play fields. A fixed list serves the panes whose
// Table does not vary; pane 44 is settled by play mode before the list is searched. No zone is
// touched, so the caller applies the pair to its own zone after testing the number for null.
struct PaneField {
  int16_t pane;
  ZoneCurveField field;
};

// Number and curve of a row must belong to the same Table, or a drop would set one Table's number
// beside another's values. Pane 44 is absent because its field depends on the play mode.
constexpr PaneField kDropPanes[] = {
    {19, {&ZoneRecord::filterFrequencyTable, &VoiceZoneCopy::filterFrequencyCurve}},
    {23, {&ZoneRecord::filterQTable, &VoiceZoneCopy::filterQCurve}},
    {27, {&ZoneRecord::relativeStartTable, &VoiceZoneCopy::relativeStartCurve}},
    {29, {&ZoneRecord::lengthTable, &VoiceZoneCopy::lengthCurve}},
    {31, {&ZoneRecord::absoluteStartTable, &VoiceZoneCopy::absoluteStartCurve}},
    {33, {&ZoneRecord::tuningTable, &VoiceZoneCopy::tuningCurve}},
    {38, {&ZoneRecord::envelopeSelectTable, &VoiceZoneCopy::envelopeSelectCurve}},
    {40, {&ZoneRecord::levelTable, &VoiceZoneCopy::levelCurve}},
    {42, {&ZoneRecord::panTable, &VoiceZoneCopy::panCurve}},
    {46, {&ZoneRecord::inputLevelTable, &VoiceZoneCopy::inputLevelCurve}},
    {48, {&ZoneRecord::levelTable, &VoiceZoneCopy::levelCurve}},
    {50, {&ZoneRecord::feedbackTable, &VoiceZoneCopy::feedbackCurve}},
    {52, {&ZoneRecord::overdriveTable, &VoiceZoneCopy::overdriveCurve}},
    {54, {&ZoneRecord::thresholdTable, &VoiceZoneCopy::thresholdCurve}},
    {82, {&ZoneRecord::waveMixTable, &VoiceZoneCopy::waveMixCurve}},
};

constexpr int16_t kModeParameterPane = 44;

}  // namespace

ZoneCurveField ZoneModeParameterField(int32_t playMode, bool shift) {
  switch (playMode) {
    case kPlayModeSilent: return {nullptr, nullptr};
    case kPlayModeSpiral: return {&ZoneRecord::spiralTable, &VoiceZoneCopy::spiralCurve};
    case kPlayModePattern:
    case kPlayModePatternCrossfade: return {&ZoneRecord::patternSelectTable, &VoiceZoneCopy::patternSelectCurve};
    case kPlayModeScrub: return {&ZoneRecord::scrubTable, &VoiceZoneCopy::scrubCurve};
    // The only mode where shift matters.
    case kPlayModeResonator:
      if (shift) return {&ZoneRecord::resonanceDepthTable, &VoiceZoneCopy::resonanceDepthCurve};
      return {&ZoneRecord::resonanceTable, &VoiceZoneCopy::resonanceCurve};
    // Every mode without a case above lands on the fuzz Table.
    default: return {&ZoneRecord::fuzzTable, &VoiceZoneCopy::fuzzCurve};
  }
}

ZoneCurveField ZoneTableFieldOfDropPane(int16_t pane, int32_t playMode) {
  if (pane == kModeParameterPane) return ZoneModeParameterField(playMode, false);
  for (const PaneField& p : kDropPanes)
    if (p.pane == pane) return p.field;
  // Reached by panes that take no Table, such as the Envelope pane 20.
  return {nullptr, nullptr};
}
