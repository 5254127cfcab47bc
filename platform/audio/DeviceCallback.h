// How a real device's thread calls the program: one interleaved buffer per direction, a
// server period above the engine's largest buffer cut into equal engine buffers, and the
// output clamped to ±1 afterwards (an integer device would wrap what lies beyond).
#pragma once

#include <cstdint>

#include "platform/audio/AudioBuffers.h"

// Device's thread: runs `proc` through the callback adapter on consecutive pieces of
// `chunk` frames of `frames` (chunk divides frames), `input` (may be null) and `output`
// interleaved with the given channel counts; then clamps the output to ±1 with NaN as 0 and
// stamps the callback time. A chunk that does not divide the period (0 included) runs nothing:
// the output is silence and gDeviceUnfitPeriods counts it.
void RunDeviceBuffers(AudioIOProc proc, const float* input, int32_t inputChannels, float* output,
                      int32_t outputChannels, int32_t frames, int32_t chunk) noexcept;

// The engine buffer a server period runs as: the period itself up to 2048 frames, 2048 for
// a larger period that 2048 divides, 0 for one that cannot run.
int32_t EngineChunkFrames(int32_t period) noexcept;
