// Resolution of Table numbers into Table values.
#include "data/ZoneCurves.h"

#include "data/BuiltinTables.h"
#include "data/Libraries.h"
#include "data/TableRecord.h"

namespace {
// Turns a 1-based Table number into its values: an empty or out-of-range number gives the default
// Table, while ResolveCurve answers -2 with null instead.
constexpr int32_t kIgnoreTable = -2;
}

float* ResolveWaveTable(int32_t number) noexcept {
  if (number >= 1 && number <= gTableCount && gTables[number - 1])
    return gTables[number - 1]->values;
  return gDefaultTable.values;
}

float* ResolveCurve(int32_t number) noexcept {
  if (number == kIgnoreTable) return nullptr;
  return ResolveWaveTable(number);
}
