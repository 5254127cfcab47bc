// Table references of zones: the values a curve or wave Table number stands for.
// Any thread; the Table library must not change meanwhile (gEngineLock or the engine stopped).
#pragma once

#include <cstdint>

// Curve Table number n: null for -2 "Ignore", the values of gTables[n - 1] for 1..gTableCount,
// and the Default Table's values otherwise (0, -1 "Dynamic", and numbers no Table answers).
float* ResolveCurve(int32_t number) noexcept;

// A wave Table of the two-table oscillator: as ResolveCurve, but never null.
float* ResolveWaveTable(int32_t number) noexcept;
