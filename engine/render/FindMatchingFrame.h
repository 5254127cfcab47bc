// FindMatchingFrame: the search that places a loop wrap on a frame that continues the
// waveform at the wrap point smoothly.
#pragma once

#include <cstdint>

// Audio thread: the offset 0 .. N − 1 (N = gOutputFrames) of the frame among the N from
// `from` on whose left sample lies closest to one step |a − b| away from a, a and b the left
// samples of frames `ref` and `ref` − 1; only frames moving the way the reference moves count
// when it falls. 0 when no frame is taken. Every frame is read inside the Sample Buffer.
float FindMatchingFrame(int32_t ref, int32_t from) noexcept;
