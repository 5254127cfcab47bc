// The built-in Tables, outside gTables and never stored: the identity "Default Table" behind
// Table number 0, and the four 16-value waveform shapes of the Controllers.
#pragma once

#include "data/records/TableRecord.h"

extern TableRecord gDefaultTable;  // 512 values, value i = i, length 128
extern TableRecord gSineShapeTable;
extern TableRecord gSawShapeTable;
extern TableRecord gSquareShapeTable;
extern TableRecord gRandomShapeTable;

// Fills the built-in tables; called once at start-up (the random shape takes Random()).
void BuildBuiltinTables();
