// The length of the Sample Buffer in frames, which zone defaults and region checks need.
// The audio memory sets it whenever it allocates the buffer, with the engine stopped.
#pragma once

#include <cstdint>

extern int32_t gSampleFrames;
// The Output Buffer's length in frames, which Copy zones are checked against.
extern int32_t gOutputBufferFrames;
