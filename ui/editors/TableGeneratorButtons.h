// The Table editor's generator buttons (panes 10..15). Main thread, each with the clicked pane.
#pragma once

#include <cstdint>

void ClearTableMarks(int16_t pane);
void RampTableUp(int16_t pane);
void RampTableDown(int16_t pane);
void TriangleTable(int16_t pane);
void RandomizeTable(int16_t pane);
void InterpolateTable(int16_t pane);
