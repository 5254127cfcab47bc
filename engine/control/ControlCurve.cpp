// Curve slots of the destinations and the bounded curve read.
#include "engine/control/ControlCurve.h"

#include "data/libraries/Libraries.h"
#include "data/records/TableRecord.h"
#include "data/records/ZoneCurves.h"
#include "engine/render/Saturate.h"

namespace {

// Turns a control value into a curve value for a zone parameter. CurveOf gives the member pointers
// that tell where a destination keeps its Table number and values; ReadCurve takes such a number
// and values, picks a library Table or the default curve, and bounds both index and result.
// Destinations without a curve share this empty slot.
constexpr CurveSlot kDirect{nullptr, nullptr};

// Indexed by the destination's number, so the rows must keep the order of RoutingDestination;
// moving one would send control through another parameter's curve.
constexpr CurveSlot kCurves[kRoutingDestinationCount] = {
    {&ZoneRecord::absoluteStartTable, &VoiceZoneCopy::absoluteStartCurve},    // 0
    {&ZoneRecord::relativeStartTable, &VoiceZoneCopy::relativeStartCurve},    // 1
    {&ZoneRecord::lengthTable, &VoiceZoneCopy::lengthCurve},                  // 2
    kDirect,                                                                  // 3
    {&ZoneRecord::levelTable, &VoiceZoneCopy::levelCurve},                    // 4
    {&ZoneRecord::panTable, &VoiceZoneCopy::panCurve},                        // 5
    {&ZoneRecord::tuningTable, &VoiceZoneCopy::tuningCurve},                  // 6
    {&ZoneRecord::fuzzTable, &VoiceZoneCopy::fuzzCurve},                      // 7
    {&ZoneRecord::envelopeSelectTable, &VoiceZoneCopy::envelopeSelectCurve},  // 8
    {&ZoneRecord::patternSelectTable, &VoiceZoneCopy::patternSelectCurve},    // 9
    kDirect, kDirect, kDirect, kDirect,                                       // 10..13
    {&ZoneRecord::spiralTable, &VoiceZoneCopy::spiralCurve},                  // 14
    kDirect,                                                                  // 15
    {&ZoneRecord::resonanceTable, &VoiceZoneCopy::resonanceCurve},            // 16
    {&ZoneRecord::resonanceDepthTable, &VoiceZoneCopy::resonanceDepthCurve},  // 17
    {&ZoneRecord::scrubTable, &VoiceZoneCopy::scrubCurve},                    // 18
    {&ZoneRecord::inputLevelTable, &VoiceZoneCopy::inputLevelCurve},          // 19
    {&ZoneRecord::feedbackTable, &VoiceZoneCopy::feedbackCurve},              // 20
    {&ZoneRecord::overdriveTable, &VoiceZoneCopy::overdriveCurve},            // 21
    kDirect,                                                                  // 22
    {&ZoneRecord::thresholdTable, &VoiceZoneCopy::thresholdCurve},            // 23
    {&ZoneRecord::filterFrequencyTable, &VoiceZoneCopy::filterFrequencyCurve},  // 24
    {&ZoneRecord::filterQTable, &VoiceZoneCopy::filterQCurve},                // 25
    kDirect, kDirect, kDirect,                                                // 26..28
    {&ZoneRecord::waveMixTable, &VoiceZoneCopy::waveMixCurve},                // 29
    kDirect, kDirect,                                                         // 30, 31
};

int32_t Within(int32_t value, int32_t lo, int32_t hi) noexcept {
  return value < lo ? lo : (value > hi ? hi : value);
}

}  // namespace

const CurveSlot& CurveOf(RoutingDestination destination) noexcept {
  const int32_t bit = static_cast<int32_t>(destination);
  return bit >= 0 && bit < kRoutingDestinationCount ? kCurves[bit] : kDirect;
}

bool ReadCurve(int32_t number, const float* values, float v, float& c) noexcept {
  if (number == kIgnoreCurve) return false;
  // Table numbers count from 1, so number 1 is gTables[0]; a number past the count, or a null
  // entry, takes the fallback branch below.
  const TableRecord* table = number >= 1 && number <= gTableCount && number <= kMaxTables
                                 ? gTables[number - 1]
                                 : nullptr;
  int32_t index;
  if (table) {
    const int32_t length = Within(table->length, 1, kTableValueCount);
    // Spreads the control range over the table's length: with 512 values, 64 reads index 256, and
    // 128 gives 512, which the clamp below brings to 511.
    index = SaturatingTrunc(v * static_cast<float>(length) / 128.0f);
    if (!values) values = table->values;
  } else {
    index = SaturatingTrunc(v);
    // Without a library Table the caller's values are replaced, and v is the index itself: 64.9
    // reads entry 64.
    values = ResolveCurve(number);
  }
  if (!values) return false;
  const float read = values[Within(index, 0, kTableValueCount - 1)];
  // Only a not-a-number differs from itself; without this test it would fail both range
  // comparisons and pass through into c.
  c = !(read == read) ? 0.0f : (read < 0.0f ? 0.0f : (read > 127.0f ? 127.0f : read));
  return true;
}
