// Test-only stand-ins for the built-in tables that new records point at.
#include "data/BuiltinTables.h"

namespace {
float gDefaultValues[kTableValueCount];
float gSineValues[kTableValueCount];
}  // namespace

TableRecord gDefaultTable{"Default Table", 128, gDefaultValues};
TableRecord gSineShapeTable{"Sine", 16, gSineValues};
