// Storage of the Setup's change flag.
#include "data/SetupChanged.h"

int32_t gSetupChanged;
