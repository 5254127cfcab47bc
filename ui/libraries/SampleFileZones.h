// A Sample Library entry made into a new zone: a Load zone in the Zone Library, or a Play zone
// on a key of the Setup window, placed after the last loaded sample and tuned so that the key
// plays the file at its own pitch. Main thread, every function.
#pragma once

#include <cstdint>

struct SampleFileRecord;

// A new Load zone at the end of the Zone Library holding the entry (library file number
// `fileNumber`, 1-based); alert 26 when the library is full.
void NewLoadZoneForSample(SampleFileRecord* entry, int32_t fileNumber);

// A new Play zone at gSampleBufferEnd, named after the file, mapped onto the key of Setup pane
// `pane` (3..63) in the selected Voice Layer and filled with the file. Alert 96 when the
// buffer is full; alert 97 when the file is longer than the room left (the zone is shortened).
// `row` is the entry's row in the shown bank.
void NewZoneForSampleOnKey(SampleFileRecord* entry, int32_t row, int16_t pane);

// The tuning that makes a key tuned to `cents` play a file at its own pitch: whole semitones
// from key 60 in cents, and the rest of the key's cents, signed as they are.
struct KeyTuning {
  int32_t transpose;
  int32_t fineTune;
};
KeyTuning TuningForKeyPitch(float cents);
