// The audio settings that the preferences file keeps: the saved device ids and buffer sizes,
// the input pairs, the pair counts and the overload option. The preferences reader fills
// them; until it exists they hold the first-run values.
#pragma once

#include <atomic>
#include <cstdint>

#include "data/PreferenceSettings.h"  // gOverloadProtectionOff
#include "data/Preferences.h"         // gPreferencesLoaded
#include "engine/AudioMemory.h"

constexpr int32_t kDeviceUIDBytes = 256;

// Main thread.
extern char gSavedInputDeviceUID[kDeviceUIDBytes];   // NUL-terminated UTF-8
extern char gSavedOutputDeviceUID[kDeviceUIDBytes];
extern int32_t gPreferenceInputBufferSize;   // frames; 0: the device's current size
extern int32_t gPreferenceOutputBufferSize;
extern int16_t gInputPairCount;              // stereo pairs of the input device
extern int16_t gOutputPairCount;             // stereo pairs of the output device
// 1: a saved device was not found at start-up; the first event-loop pass then opens the
// Audio Setup window instead of starting audio.
extern int32_t gSavedDeviceMissing;
// 1: start-up selects the first Environment, a saved device being missing.
extern int32_t gSavedDeviceWasMissing;

// Device input pair (counted from 1) that inputs A to D take; 0 or less: none. Written by
// the main thread (Audio Setup), read by the audio thread.
extern std::atomic<int8_t> gInputPairs[kBusCount];
