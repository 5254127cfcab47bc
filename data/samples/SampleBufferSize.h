// The length of the Sample Buffer in frames, which zone defaults and region checks need, and
// how far loaded sound reaches in it. The audio memory sets the lengths whenever it allocates
// the buffers, with the engine stopped.
#pragma once

#include <cstdint>

extern int32_t gSampleFrames;
// The Output Buffer's length in frames, which Copy zones are checked against.
extern int32_t gOutputBufferFrames;
// The frame after the last sound loaded or copied into the Sample Buffer: where the next
// "after last Sample" load and the next zone made on a key begin. Main thread only (the sample
// loaders, the copy jobs of the periodic task and the clearing of the buffer move it).
extern int32_t gSampleBufferEnd;
