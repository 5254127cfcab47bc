// Storage of the Setup's change flags.
#include "data/setup/SetupChanged.h"

int32_t gSetupChanged;
std::atomic<int32_t> gPresetModified{0};
