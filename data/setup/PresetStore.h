// Storing the working copy of the current Preset back into its slot, the Presets list's rows,
// and keeping every Preset's sample region inside the Sample Buffer. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "data/records/PresetRecord.h"

// The Status window's range: the stretch of the Sample Buffer the played Preset regards as its
// sample region, in frames.
extern int32_t gStatusRangeStart;
extern int32_t gStatusRangeLength;

// The working copy, with the Status range as its sample region, copied over its slot keeping the
// slot's own activity block; its Environment becomes the current one. The row is rewritten,
// gPresetModified and gSampleBufferModified clear and gSetupChanged set. An empty slot gets a
// new record first; when none can be had nothing is stored.
void StoreCurrentPreset();

// A sample region brought inside a buffer of `frames`: a start outside it becomes 0, and a
// length of 0 or less, or one past the end (summed in 64 bits), what remains from the start.
void ClampSampleRegion(int32_t& start, int32_t& length, int32_t frames);

// Every stored Preset's region brought inside the Sample Buffer (ClampSampleRegion); the edited
// slot's region becomes the working copy's and the Status range.
void ClampPresetSampleRegions();
