// How the Status window maps its columns to Sample Buffer frames: the view's first frame and
// the frames per column of its view and of its whole-buffer strip. Main thread only.
#pragma once

#include <cstdint>

// The first frame the view shows; equal to the Status range's start after every range change.
extern int32_t gStatusViewStart;
// Frames per view column: the range length over the view width as an integer quotient, never
// below 1.
extern float gStatusViewFramesPerPixel;
// Buffer frames per strip column, so that the strip spans the whole Sample Buffer.
extern float gStatusStripFramesPerPixel;
// The widths in pixels of the whole-buffer strip and of the view, which the factors divide by.
extern int16_t gStatusStripWidth;
extern int16_t gStatusViewWidth;
