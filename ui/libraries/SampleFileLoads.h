// A Sample Library entry read into the Sample Buffer, crossfaded into what was there, or into
// the region of a zone. Main thread, every function; the engine keeps playing the buffer.
#pragma once

#include <cstdint>

struct SampleFileRecord;

// The Sample Buffer frame the pointer chose during a drag, for a load "at shown location".
extern int32_t gSampleDropFrame;

// Reads the entry into the Sample Buffer with both edges crossfaded: with Option and Control
// (event modifier bits) at gSampleDropFrame, with Option alone at gSampleBufferEnd, otherwise at
// frame 0. gSampleBufferEnd follows the frames read. Status message 1 reports the outcome.
void LoadSampleIntoBuffer(SampleFileRecord* entry, int32_t modifiers);

// Reads the entry into zone `zoneIndex`'s region, at most its working length and never past
// the room left behind gSampleBufferEnd, which then moves past the frames read. `row` is the
// entry's row in the shown bank, rewritten when the entry's file had moved.
void LoadSampleIntoZoneRegion(SampleFileRecord* entry, int32_t row, int32_t zoneIndex);
