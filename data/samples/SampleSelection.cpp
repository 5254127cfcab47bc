// The Sample Editor's selection.
#include "data/samples/SampleSelection.h"

SampleSelection gSampleSelection{};
