// The Sample Editor's view on the Sample Buffer: kept inside the buffer, its frames per column,
// and the marker that shows it on the overview strip. Main thread.
#pragma once

#include <cstdint>

// View start, view length, cursor and selection brought inside the current buffer (after a
// reallocation or a recall): starts into 0..gSampleFrames, lengths to what is left after them.
// A view of 0 frames stays 0.
void ClampSampleViewToBuffer();
// Frames each of `columns` columns shows: length / columns, at least 1.
int32_t FramesPerColumn(int64_t length, int32_t columns);
// Both view-start fields of the state record.
void SetSampleViewStart(int32_t frame);
// The waveform's and the strip's width: right minus left edge.
int32_t SampleStripWidth();
// The marker from the view: offset = trunc(width x start / F), left = strip left + offset,
// right = left + trunc(width x length / F); top and bottom those of the strip. In 64-bit
// arithmetic, kept on the strip.
void UpdateOverviewMarker();
