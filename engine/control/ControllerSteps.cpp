// Stepping a modulator through its Table.
#include "engine/control/ControllerSteps.h"

#include <algorithm>
#include <cmath>

#include "data/records/BuiltinTables.h"
#include "data/records/TableRecord.h"

namespace {

// Moves a Controller through its Table and reads the entry it stands on. Advancing and reading
// choose the Table in the same way, with the Default Table standing in for one without values, so
// the length that wraps the step belongs to the Table being read.
const TableRecord& SteppedTableOf(const ControllerRecord& controller) noexcept {
  const TableRecord* table = controller.steppedTable;
  return table && table->values ? *table : gDefaultTable;
}

}  // namespace

int32_t UsedLength(const TableRecord& table) noexcept {
  return std::clamp(table.length, 1, kTableValueCount);
}

ControllerAdvance AdvanceController(ControllerRecord& c, float framesPer64) noexcept {
  c.phase += c.rate * framesPer64;
  // Written as a negation so that a phase that is not a number also ends up here.
  if (!(c.phase >= 1.0f)) {
    if (!(c.phase == c.phase)) c.phase = 0.0f;
    return ControllerAdvance::Waiting;
  }
  // A phase of 2.75 leaves 0.75; an infinite one gives not a number here and restarts at 0.
  const float fraction = c.phase - std::trunc(c.phase);
  c.phase = fraction == fraction ? fraction : 0.0f;
  // Widened first, so that adding 1 to the largest step cannot overflow.
  const int64_t next = int64_t{c.step} + 1;
  if (next >= UsedLength(SteppedTableOf(c))) {
    if (c.oneShot != 0) return ControllerAdvance::Ended;
    c.step = 0;
  } else {
    c.step = static_cast<int32_t>(next);
  }
  return ControllerAdvance::Stepped;
}

float ControllerStepValue(const ControllerRecord& controller, int32_t step) noexcept {
  const TableRecord& table = SteppedTableOf(controller);
  if (!table.values) return 0.0f;
  return table.values[std::clamp(step, 0, kTableValueCount - 1)];
}
