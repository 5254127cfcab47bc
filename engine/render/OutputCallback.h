// The output callback: one output buffer rendered, mixed into the device's channel pairs and
// timed, then the MIDI queued since the last buffer dispatched.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/audio/AudioBuffers.h"

// Written by the audio thread, read by the periodic task.
extern std::atomic<int32_t> gRenderMicroseconds;  // time of the last OutputIOProc call
extern std::atomic<uint32_t> gAudioDropouts;      // buffers left silent: the lock was held
extern std::atomic<uint32_t> gWrongSizeBuffers;   // buffers left silent: not N frames, or > 2048
// Set by the audio thread when a buffer did not have N frames; the device layer restarts the
// engine on the new size and clears it.
extern std::atomic<int32_t> gBufferSizeChanged;
// Main thread: the last render time as a percentage of the buffer's duration.
extern float gProcessingLoad;

// Audio thread: the device callback. Takes gEngineLock for the whole buffer; when it is held
// elsewhere the buffer stays silent and only gAudioDropouts moves. Under the lock it takes
// the device's overload reports, does the input work on `input` (when given) and renders.
// Returns 0.
int32_t OutputIOProc(const AudioBufferList* input, AudioBufferList* output) noexcept;

// Main thread (periodic task): computes gProcessingLoad from gRenderMicroseconds.
void ComputeProcessingLoad() noexcept;
