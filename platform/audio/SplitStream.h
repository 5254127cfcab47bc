// Input and output on two separate streams: the input stream's callback only copies its
// frames into a ring, and the output stream's callback takes one buffer's worth from it and
// runs the program's duplex callback with it, so that all input work happens on the output
// thread under the same lock as rendering.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/audio/AudioBuffers.h"

// Output buffers that found too few input frames in the ring (they got silence as input).
// Written by the output stream's thread.
extern std::atomic<uint32_t> gSplitInputUnderruns;

// Main thread, both streams stopped: the program's duplex callback, the input channels to
// carry (at most 16), and an empty ring.
void PrepareSplitStream(AudioIOProc duplex, int32_t inputChannels) noexcept;

// The input stream's thread: appends its frames to the ring (frames that do not fit are
// dropped). Returns 0.
int32_t SplitInputProc(const AudioBufferList* input, AudioBufferList* output) noexcept;
// The output stream's thread: takes as many frames as the output buffer has (zero input
// when the ring holds fewer) and runs the duplex callback with them. Returns its result.
int32_t SplitOutputProc(const AudioBufferList* input, AudioBufferList* output) noexcept;
// One stream's thread carrying both directions through the ring (SplitInputProc then
// SplitOutputProc), as two streams would; the split path can so run on one device.
int32_t SplitLoopbackProc(const AudioBufferList* input, AudioBufferList* output) noexcept;
