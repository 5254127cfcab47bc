// What refers to Sample Library entries by their 1-based file number: Load zones, the file
// slots of DynL zones and the Presets' linked files (the stored ones and the working copy).
// Main thread, every function.
#pragma once

#include <cstdint>

// Whether a Load zone, a used DynL slot or a stored Preset refers to file number `n`.
bool IsSampleFileUsed(int32_t n);

// After the entry with file number `n` left the library: references to it are taken away (a
// Load zone reads "undefined", its DynL slots are removed, a Preset is unlinked) and those to
// later entries are lowered by one. The record writes happen under gEngineLock.
void ForgetSampleFile(int32_t n);

// After entry `index` (0-based) was renamed: its Load zones and linked Presets take its new
// name again, and the Zone editor is redrawn when it is open.
void RefreshSampleFileUsers(int32_t index);
