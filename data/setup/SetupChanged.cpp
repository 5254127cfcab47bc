// Storage of the Setup's change flags.
#include "data/setup/SetupChanged.h"

int32_t gSetupChanged;
int32_t gPresetModified;
