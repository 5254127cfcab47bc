// Resolution of Table numbers into Table values.
#include "data/records/ZoneCurves.h"

#include "data/records/BuiltinTables.h"
#include "data/libraries/Libraries.h"
#include "data/records/TableRecord.h"

namespace {
// Turns Table numbers into pointers to the values those Tables own, so a result is borrowed and
// lasts only as long as its Table. ResolveCurve filters out the one number that means no curve and
// hands the rest to ResolveWaveTable, which falls back to the Default Table. The field list ties
// each number in a zone's settings to the pointer it fills in the play fields.
constexpr int32_t kIgnoreTable = -2;
}

float* ResolveWaveTable(int32_t number) noexcept {
  // With gTableCount 5, number 5 reads gTables[4], while 0, -1 and 6 take the Default Table. An
  // empty slot within the range takes it too.
  if (number >= 1 && number <= gTableCount && gTables[number - 1])
    return gTables[number - 1]->values;
  return gDefaultTable.values;
}

float* ResolveCurve(int32_t number) noexcept {
  // Must come before the call, which would treat -2 like any other number out of range and return
  // the Default Table.
  if (number == kIgnoreTable) return nullptr;
  return ResolveWaveTable(number);
}

// Entries are member pointers, so they apply to whichever zone is at hand: zone.*number and
// zone.play.*curve. The compiler accepts a mismatched pair, because all numbers share one type and
// all curves another.
const ZoneCurveField kZoneCurveFields[kZoneCurveFieldCount] = {
    {&ZoneRecord::relativeStartTable, &VoiceZoneCopy::relativeStartCurve},
    {&ZoneRecord::lengthTable, &VoiceZoneCopy::lengthCurve},
    {&ZoneRecord::absoluteStartTable, &VoiceZoneCopy::absoluteStartCurve},
    {&ZoneRecord::inputLevelTable, &VoiceZoneCopy::inputLevelCurve},
    {&ZoneRecord::feedbackTable, &VoiceZoneCopy::feedbackCurve},
    {&ZoneRecord::overdriveTable, &VoiceZoneCopy::overdriveCurve},
    {&ZoneRecord::thresholdTable, &VoiceZoneCopy::thresholdCurve},
    {&ZoneRecord::patternSelectTable, &VoiceZoneCopy::patternSelectCurve},
    {&ZoneRecord::spiralTable, &VoiceZoneCopy::spiralCurve},
    {&ZoneRecord::fuzzTable, &VoiceZoneCopy::fuzzCurve},
    {&ZoneRecord::resonanceTable, &VoiceZoneCopy::resonanceCurve},
    {&ZoneRecord::resonanceDepthTable, &VoiceZoneCopy::resonanceDepthCurve},
    {&ZoneRecord::panTable, &VoiceZoneCopy::panCurve},
    {&ZoneRecord::tuningTable, &VoiceZoneCopy::tuningCurve},
    {&ZoneRecord::levelTable, &VoiceZoneCopy::levelCurve},
    {&ZoneRecord::envelopeSelectTable, &VoiceZoneCopy::envelopeSelectCurve},
    {&ZoneRecord::scrubTable, &VoiceZoneCopy::scrubCurve},
    {&ZoneRecord::velocityTable, &VoiceZoneCopy::velocityCurve},
    {&ZoneRecord::filterFrequencyTable, &VoiceZoneCopy::filterFrequencyCurve},
    {&ZoneRecord::filterQTable, &VoiceZoneCopy::filterQCurve},
    {&ZoneRecord::waveMixTable, &VoiceZoneCopy::waveMixCurve},
};
