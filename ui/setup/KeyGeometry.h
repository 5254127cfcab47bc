// Where the 61 keys and the 12 key-pitch fields lie in the Setup window: one table that the
// layout, the hit test (through the pane areas) and the drawing all use.
#pragma once

#include <cstdint>

#include "platform/ui/UiTypes.h"

// A key pane's area: a white key is its upper part and its wider lower part; a black key and
// the top C are one rectangle (`lower` empty).
struct KeyShape {
  Rect upper;
  Rect lower;
  bool black;
};

// The shape of key pane 3..63 (pane 3 is the C of the leftmost octave).
KeyShape KeyShapeOf(int16_t pane);

// The rectangle of key-pitch field i (0..11: the keys C to B of the shown octave).
Rect PitchFieldRect(int32_t field);
