// How the four output buses reach the device: the device pair each output feeds, the output
// levels with their ramps, and the peaks of the last buffer.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/memory/AudioMemory.h"

// Device output pair (counted from 1) that outputs A to D feed; 0 or less: not connected.
// Written by the main thread (Audio Setup), read by the audio thread.
extern std::atomic<int8_t> gOutputPairs[kBusCount];
// Current left levels A..D, current right A..D, previous left A..D, previous right A..D.
// Written by the audio thread (control changes during MIDI dispatch, the ramp of every
// buffer); the main thread sets them only with the engine stopped.
extern float gOutputLevels[4 * kBusCount];
// Largest positive left and right sample of all buses in the last buffer, × 32767.
// Written by the audio thread, read by the periodic task.
extern std::atomic<int32_t> gOutputPeaks[2];

// Main thread, engine stopped: all 16 output levels to 1.0.
void ResetOutputLevels() noexcept;
