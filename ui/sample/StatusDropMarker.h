// The marker under the Status view while a sample file is dragged over it: a small box with
// the frame under the pointer, in units of 1024 frames or in seconds.
#pragma once

#include <cstdint>

// The frame the marker's column `x` (window coordinates) stands for, within the buffer.
int64_t DropMarkerFrame(int16_t x);

// Main thread, the Status window being the current port.
// The box at `x`; the previous box at `previousX` is repainted from the background first.
void ShowStatusDropMarker(int16_t x, int16_t previousX);
// Repaints the last box from the background.
void ClearStatusDropMarker();
