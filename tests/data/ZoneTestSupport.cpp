// Test-only stand-ins for the built-in Default Table and the filter curves, which the start-up
// code defines. Weak, so the real definitions win wherever they are linked in; the tests point
// them at their own values.
#include "data/BuiltinTables.h"
#include "data/FilterCurves.h"

__attribute__((weak)) TableRecord gDefaultTable;
__attribute__((weak)) float gFilterFreqCurve[100];
__attribute__((weak)) float gFilterQCurve[100];
