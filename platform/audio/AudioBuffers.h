// The shape of the audio callbacks: lists of float32 buffers, each with its own channel and
// frame counts and its channels interleaved frame by frame.
#pragma once

#include <cstdint>

struct AudioBuffer {
  float* data;       // frames × channels floats, interleaved
  int32_t channels;  // 1 or more
  int32_t frames;
};

struct AudioBufferList {
  int32_t count;  // buffers in `buffers`
  AudioBuffer* buffers;
};

// A device callback. Audio thread. `input` or `output` may be null when the device has none.
// Returns 0.
using AudioIOProc = int32_t (*)(const AudioBufferList* input, AudioBufferList* output) noexcept;
