// The Table curves between a control value and a zone parameter: which curve each destination
// reads, and the read itself with its bounds.
#pragma once

#include <cstdint>

#include "data/records/RoutingDestination.h"
#include "data/records/ZoneRecord.h"

constexpr int32_t kIgnoreCurve = -2;   // "Ignore": the destination is left alone
constexpr int32_t kDynamicCurve = -1;  // "Dynamic", a choice of the Region length curve only

// Where a destination's curve lives: its Table number in the zone and its values among the play
// fields. Both null for destinations that take the control value directly.
struct CurveSlot {
  int32_t ZoneRecord::*number;
  float* VoiceZoneCopy::*values;
};

// Any thread: the curve slot of `destination`.
const CurveSlot& CurveOf(RoutingDestination destination) noexcept;

// Audio thread: the curve value c for control value v (0..128) through Table number `number`
// with `values` the zone's (or a voice copy's) values of it. False for "Ignore". Table 1..count
// is read at trunc(v × length / 128), any other number at trunc(v) of the Default Table; the
// index stays within the 512 values, and c within 0..127 (not a number reads as 0), since the
// parameters use it to size and index things.
bool ReadCurve(int32_t number, const float* values, float v, float& c) noexcept;
