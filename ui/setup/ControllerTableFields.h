// The Controller editor's wave Table (pane 10) and rate curve (pane 12) set to a Table number,
// as their pop-ups and a Table dropped from the Table Library set them. Main thread; each
// write is one hold of gEngineLock.
#pragma once

#include <cstdint>

#include "data/records/ControllerRecord.h"

// The stepped Table (number and record) and the wave Table setting, both from `number`.
void SetControllerWaveTable(ControllerRecord& controller, int32_t number);
// The rate curve's number and values (present from now on), from `number`.
void SetControllerRateCurve(ControllerRecord& controller, int32_t number);
