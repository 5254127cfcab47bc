// The Sample Editor's overview strip (pane 2): the whole Sample Buffer, one left sample per
// column, with the view marked red. Main thread, in the Sample Editor's port.
#pragma once

#include <cstdint>

#include "platform/ui/UiTypes.h"

// The strip's columns: width - 1.
int32_t OverviewColumns();
// The strip drawn again: background, frame and every column, red from the marker offset up to
// max(marker right - strip left, marker offset + 8), black elsewhere.
void DrawSampleOverview();
// The strip's background, frame and every column in black.
void DrawOverviewInBlack();
// Column j of the strip in a colour: a line from the centre by the left sample of frame j x
// (frames / columns), or a dot one pixel to the right for a height of 0.
void DrawOverviewColumn(int32_t j, const RGBColor& colour);
