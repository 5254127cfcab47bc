// The engine the control and modulation benchmarks share: audio memory, 64-frame buffers, the
// built-in Tables and Envelopes, two Tables, one Pattern and the played Preset.
#pragma once

#include "data/records/PatternRecord.h"
#include "data/records/PresetRecord.h"
#include "data/records/TableRecord.h"

extern PresetActivityBlock gBenchActivity;
extern float gBenchTableValues[2][kTableValueCount];
extern TableRecord gBenchTables[2];
extern PatternRecord gBenchPattern;

// Lays the engine out once; Tables 1 and 2 have length 128 and the values the caller puts in.
void SetUpControlBench();
