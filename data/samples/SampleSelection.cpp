// The Sample Editor's cursor shape.
#include "data/samples/SampleSelection.h"

int32_t gSampleCursorState = 0;
