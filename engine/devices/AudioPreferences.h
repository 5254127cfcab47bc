// The audio settings the device layer owns: the input pairs and the pair counts (the live
// values, which gPreferences takes when gathered and gives when read) and the missing-device
// flags. The saved device ids and buffer sizes it reads straight from gPreferences.
#pragma once

#include <atomic>
#include <cstdint>

#include "data/setup/PreferenceSettings.h"  // gOverloadProtectionOff
#include "data/setup/Preferences.h"         // gPreferences, gPreferencesLoaded
#include "engine/memory/AudioMemory.h"

// Main thread.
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
// The input (1..4 for A to D) whose buffer and peaks the input followers and pitch trackers
// analyse; 0 switches the analysis off. Written by the main thread (taken from the preferences
// with the pairs), read by the audio thread.
extern std::atomic<int32_t> gFollowerInputPair;
