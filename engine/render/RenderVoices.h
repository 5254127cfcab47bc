// The render cycle of one output buffer: every active voice into the buses, finished voices
// and recordings retired, the grab and the output peaks.
#pragma once

#include <cstdint>

// Audio thread, under gEngineLock: renders N frames at the bus position. Returns 1 when a
// voice with a key below 127 (a played note, not an audition) was walked, else 0.
int RenderVoices() noexcept;
