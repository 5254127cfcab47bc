// Resolution of Table numbers into Table values.
#include "data/records/ZoneCurves.h"

#include "data/records/BuiltinTables.h"
#include "data/libraries/Libraries.h"
#include "data/records/TableRecord.h"

namespace {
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
