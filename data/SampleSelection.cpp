// The Sample Editor's selection.
#include "data/SampleSelection.h"

SampleSelection gSampleSelection{};
