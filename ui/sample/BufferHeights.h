// Sample values as the heights the Status window draws them: logarithmic, through the level
// table, for the view's channels and for the strip's sum of both.
#pragma once

#include <cstdint>

// The view's height of one channel's sample in a view `viewHeight` pixels high; -32768 as high
// as 32767.
int ViewColumnHeight(int16_t sample, int viewHeight);
// The strip's height of a frame's two samples in a strip `stripHeight` pixels high.
int StripColumnHeight(int16_t left, int16_t right, int stripHeight);
// The level table's entry for a magnitude index, clamped to 0..127.
int StatusLevel(int32_t index);
