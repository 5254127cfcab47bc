// The Sample Editor's selection and cursor shape.
#include "data/samples/SampleSelection.h"

SampleSelection gSampleSelection{};
int32_t gSampleCursorState = 0;
