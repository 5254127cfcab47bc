// The frames of the Sample Buffer and the Output Buffer that the exports write, always kept
// inside the buffers whatever a request or a selection says. Main thread only.
#pragma once

#include <cstdint>
#include <span>

// Interleaved samples of `count` frames from frame `start`, cut to the Sample Buffer.
std::span<const int16_t> SampleBufferRegion(int64_t start, int64_t count);

// Interleaved samples of the frames the grab has written so far, cut to the Output Buffer.
std::span<const int16_t> GrabbedOutputFrames();
