// The Controller fields the renderer may set, each with its range.
#include "tools/ControllerFields.h"

#include "tools/FieldValue.h"

#include "data/libraries/Libraries.h"
#include "data/records/TableRecord.h"

namespace {

// Turns a field name and a text value into a checked write to one member of a ControllerRecord. A
// table pairs each settable name with a member pointer and a range. The setter finds the row by
// name, has ReadFieldValue parse and check the text, then stores through whichever of the two
// pointers is set, and that same choice decides whether fractions are refused.
struct Field {
  const char* name;
  int32_t ControllerRecord::*intField;
  float ControllerRecord::*floatField;
  double lo, hi;
};

// #f makes the command-line name from the member's own identifier, so renaming a member in
// ControllerRecord renames the field for users too.
#define VORN_INT(f, lo, hi) {#f, &ControllerRecord::f, nullptr, lo, hi}
#define VORN_FLOAT(f, lo, hi) {#f, nullptr, &ControllerRecord::f, lo, hi}

const Field kFields[] = {
    VORN_INT(id, -32768, 32767),
    VORN_INT(kind, 0, 1),
    VORN_INT(source, 0, kMaxControllerRecordSource),
    VORN_INT(waveform, 1, 6),
    VORN_FLOAT(rate, -1000, 1000),
    VORN_FLOAT(phase, 0, 1),
    VORN_INT(step, -1, kTableValueCount - 1),
    VORN_INT(savedStep, -1, kTableValueCount - 1),
    VORN_INT(rateInputNumber, 0, kMaxControllers),
    VORN_INT(rateCurveTable, 0, kMaxTables),
    VORN_INT(amountInputNumber, 0, kMaxControllers),
    VORN_INT(amountCurveTable, 0, kMaxTables),
    VORN_INT(tableSelectInputNumber, 0, kMaxControllers),
    VORN_INT(tableSelectCurveTable, 0, kMaxTables),
    VORN_INT(waveTableNumber, 0, kMaxTables),
    VORN_INT(oneShot, 0, 1),
    VORN_FLOAT(amount, -1000, 1000),
    VORN_FLOAT(startPhase, 0, 1),
};

#undef VORN_INT
#undef VORN_FLOAT

}  // namespace

bool SetControllerField(ControllerRecord& controller, const std::string& field,
                        const std::string& value, std::string& message) {
  for (const Field& f : kFields) {
    if (field != f.name) continue;
    double v;
    if (!ReadFieldValue(value, f.lo, f.hi, f.intField != nullptr, v)) {
      message = "bad value for Controller field " + field + ": " + value;
      return false;
    }
    if (f.intField) {
      // The value is already whole here, so the cast cuts off no fraction.
      controller.*f.intField = static_cast<int32_t>(v);
    } else {
      controller.*f.floatField = static_cast<float>(v);
    }
    return true;
  }
  message = "unknown Controller field " + field;
  return false;
}
