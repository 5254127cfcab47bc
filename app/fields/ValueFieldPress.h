// The press on a value field: a click that opens the type-in, a held press that steps the
// value, or a vertical drag with the hidden pointer put back at the press point at the edges.
#pragma once

#include <cstdint>
#include <functional>

#include "app/fields/FieldColumns.h"

// The pointer's global vertical position at the previous drag step (main thread).
extern int16_t gValueDragLastV;

// Cursors shown while a press steps up (upper half) and down (lower half).
constexpr int16_t kStepUpCursor = 128;
constexpr int16_t kStepDownCursor = 129;
// Main thread, start-up: registers the images of the two stepping cursors.
void RegisterStepCursors();

// The value clamped to min..max; with min > max, min.
double ClampFieldValue(double value, double min, double max);

// Main thread. Waits a quarter of the double-click time; false when the button was up by
// then (a click: the caller opens its type-in). Otherwise steps and drags *value within
// min..max by `step` (single-precision arithmetic when `singlePrecision`, else exact), drawing
// it with `draw` after each change, puts the pointer back at the press point with the arrow
// cursor, sets gSetupChanged and returns true.
bool PressValueField(const FieldSpot& spot, double* value, double min, double max, double step,
                     bool singlePrecision, const std::function<void(double)>& draw);
