// One modulator's walk through its Table: the phase growing by its rate each buffer, the step
// taken when the phase reaches 1, and the entry read at a step. Shared by the library
// Controllers and the copies in voice slots.
#pragma once

#include <cstdint>

#include "data/records/ControllerRecord.h"

enum class ControllerAdvance {
  Waiting,  // the phase has not reached 1: no step this buffer
  Stepped,  // a step was taken (wrapping to 0 past the Table's end)
  Ended,    // a one-shot Controller stood at its Table's end: the step stays
};

struct TableRecord;

// Any thread: the Table's length held to 1..512.
int32_t UsedLength(const TableRecord& table) noexcept;

// Audio thread: phase += rate × framesPer64; at 1 or more the whole part is dropped (so at most
// one step per buffer) and the step moves on. A step at or past the Table's length wraps to 0,
// or, one-shot, stays and reports Ended. A phase that is not a number restarts at 0.
ControllerAdvance AdvanceController(ControllerRecord& controller, float framesPer64) noexcept;

// Audio thread: the entry of the Controller's stepped Table at `step`, held to the Table's 512
// values (a Table shortened under a one-shot copy still reads inside). No stepped Table: the
// Default Table.
float ControllerStepValue(const ControllerRecord& controller, int32_t step) noexcept;
