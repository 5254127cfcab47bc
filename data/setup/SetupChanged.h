// The flags that say the Setup needs saving: the Setup itself changed, or the Preset that plays
// was edited and not stored. Cleared when the Setup is saved. Main thread only.
#pragma once

#include <cstdint>

extern int32_t gSetupChanged;
extern int32_t gPresetModified;
