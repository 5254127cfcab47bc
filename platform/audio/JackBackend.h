// The JACK back end, written on libjack: one client "Vorn X" (exact name, never starting a
// server) that owns the audio ports and is always duplex.
#pragma once

#include "platform/audio/AudioBackend.h"

constexpr int32_t kJackPairs = 4;  // "out 1".."out 8" and "in 1".."in 8"

extern const AudioBackend gJackBackend;
