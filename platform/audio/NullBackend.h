// The silent device for a machine without any usable audio device: "No audio device
// (silent)", 2 in and 2 out, whose own thread, paced by the monotonic clock, runs the
// program's callback with zero input so that MIDI dispatch goes on.
#pragma once

#include "platform/audio/AudioBackend.h"

constexpr const char* kNullDeviceId = "null:silent";
constexpr const char* kNullDeviceName = "No audio device (silent)";

extern const AudioBackend gNullBackend;
