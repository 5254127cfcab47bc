// What the Pattern editor's fields show of an element's and a map's stored values and what a
// shown value stores: frames or milliseconds, percentages and factors, and the map tables.
#pragma once

#include <cstdint>

#include "data/records/PatternRecord.h"

constexpr double kFramesPerMilli = 44.1;

// Frames as shown: as they are with lengths in samples, else whole milliseconds (toward zero).
int32_t ShownFrames(int32_t frames, bool inSamples);
// A shown value back to frames: as it is in samples, else int(44.1 x ms).
int32_t StoredFrames(int32_t shown, bool inSamples);

// Percentages of the factors, rounded to nearest so that a typed value shows again as typed.
int32_t ShownPitch(float factor);      // 100 x factor - 100
int32_t ShownAmplitude(float factor);  // 100 x factor
int32_t ShownPanning(float pan);       // 100 - 200 x pan
float StoredPitch(int32_t percent);    // 1 + p / 100
float StoredAmplitude(int32_t percent);
float StoredPanning(int32_t panning);  // 1 - (100 + q) / 200

// The range of low and high for a map target type; 0..0 for type 0 and types outside 1..7.
void MapTypeRange(int32_t type, bool inSamples, int32_t* min, int32_t* max);
// The 128 entries from low to high by the type's rule, in single precision.
void BuildMapTable(PatternControllerMap& map);
// The type's range stored, low and high brought into it, the table rebuilt and an element
// number of 0 made 1.
void ApplyMapRange(PatternControllerMap& map, bool inSamples);
// Whether low and high of the type are frames shown as milliseconds.
bool MapShowsMillis(int32_t type, bool inSamples);
