// Storage of the audio preferences.
#include "engine/devices/AudioPreferences.h"

// Zero defaults: no pairs counted, no device missing, no input pair taken, follower analysis off.
int16_t gInputPairCount = 0;
int16_t gOutputPairCount = 0;
int32_t gSavedDeviceMissing = 0;
int32_t gSavedDeviceWasMissing = 0;
std::atomic<int8_t> gInputPairs[kBusCount] = {};
std::atomic<int32_t> gFollowerInputPair{0};
