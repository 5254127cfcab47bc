// The zone and Controller colour tables: 255 colours each, the program's own palette unless
// the user's copies in the preferences folder replace it. Main thread only.
#pragma once

#include <cstdint>

#include "platform/ui/UiTypes.h"

constexpr int32_t kColourTableSize = 255;

// Entry a of gZoneColours paints the keys of a zone with colour number a; entry c of
// gControllerColours paints Controller c's activity bars.
extern RGBColor gZoneColours[kColourTableSize];
extern RGBColor gControllerColours[kColourTableSize];

// The entry a colour number stands for: its non-negative remainder modulo the table's size,
// so that any number read from a file picks an entry.
constexpr int32_t ColourEntryOf(int32_t number) {
  const int32_t r = number % kColourTableSize;
  return r < 0 ? r + kColourTableSize : r;
}

// The program's palette in both tables: entry 0 white, then hues around the colour wheel,
// alternating bright and deep ones so that neighbouring numbers stand apart.
void FillDefaultColourTables();
