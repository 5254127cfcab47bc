// The back ends the device list is made from, in listing order: JACK, PulseAudio, ALSA.
// The silent device is not among them: the engine adds it when nothing usable was found.
#pragma once

#include <cstdint>

#include "platform/audio/AudioBackend.h"

constexpr int32_t kMaxAudioBackends = 8;

// Main thread.
extern const AudioBackend* gAudioBackends[kMaxAudioBackends];
extern int32_t gAudioBackendCount;

// Test hook, main thread, engine stopped: lists from `backends` instead (null: the default
// JACK, PulseAudio, ALSA). At most kMaxAudioBackends are taken.
void SetAudioBackends(const AudioBackend* const* backends, int32_t count) noexcept;
