// Where a device channel pair lies in a device's buffer list: one channel per buffer when
// the first buffer has one channel, else interleaved channels with the pairs numbered on
// across the buffers (a lone channel is no pair).
#pragma once

#include <cstdint>

#include "platform/audio/AudioBuffers.h"

// The buffers and channels of a pair's left and right sides; the right side is the next
// buffer (one channel per buffer) or the next channel.
struct PairPlace {
  AudioBuffer* left;
  AudioBuffer* right;
  int32_t leftChannel;
  int32_t rightChannel;
};

// Audio thread: finds pair `pair` (0-based); false when the device does not have it.
bool FindPair(const AudioBufferList& list, int32_t pair, PairPlace& place) noexcept;
