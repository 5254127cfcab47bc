// The Setup's change flag.
#include "data/SetupChangeFlags.h"

int32_t gSetupChanged = 0;
