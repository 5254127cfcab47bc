// Writing file sound into the live Sample Buffer for the loaders: every write stays inside
// the buffer, and each chunk is converted before the voices can see it. Main thread only.
#pragma once

#include <cstdint>

// Reads up to `frames` frames of a mono or stereo file at its current position into the Sample
// Buffer from frame `frame`, cut at the buffer's end; `read` tells how many came. 0, -39 when
// the file ended first (a success for the loaders), or the read's error.
int ReadIntoSampleBuffer(int fd, int32_t channels, int32_t frame, int64_t frames, int32_t& read);

// Silences frames [from, to) of the Sample Buffer, cut to the buffer.
void ClearSampleFrames(int64_t from, int64_t to);

// The Sample editor and the buffer overview redraw; with `modified` the Setup needs saving.
void MarkSampleBufferChanged(bool modified);
