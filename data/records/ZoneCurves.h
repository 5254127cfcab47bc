// Table references of zones: the values a curve or wave Table number stands for.
// Any thread; the Table library must not change meanwhile (gEngineLock or the engine stopped).
#pragma once

#include <cstdint>

#include "data/records/ZoneRecord.h"

// Curve Table number n: null for -2 "Ignore", the values of gTables[n - 1] for 1..gTableCount,
// and the Default Table's values otherwise (0, -1 "Dynamic", and numbers no Table answers).
float* ResolveCurve(int32_t number) noexcept;

// A wave Table of the two-table oscillator: as ResolveCurve, but never null.
float* ResolveWaveTable(int32_t number) noexcept;

// A zone's curve Table reference: its number and the play field's values pointer.
struct ZoneCurveField {
  int32_t ZoneRecord::*number;
  float* VoiceZoneCopy::*curve;
};
// The zone's 21 curve references (the two wave Tables and the unused number aside).
constexpr int kZoneCurveFieldCount = 21;
extern const ZoneCurveField kZoneCurveFields[kZoneCurveFieldCount];
