// The flags that say the Setup needs saving: the Setup itself changed, or the Preset that plays
// was edited and not stored. Cleared when the Setup is saved.
#pragma once

#include <atomic>
#include <cstdint>

extern int32_t gSetupChanged;  // main thread only
// Written by the main thread and by the audio thread's program change (which drops the
// edits); read by the main thread.
extern std::atomic<int32_t> gPresetModified;
