// Storage of the audio preferences.
#include "engine/AudioPreferences.h"

char gSavedInputDeviceUID[kDeviceUIDBytes] = {};
char gSavedOutputDeviceUID[kDeviceUIDBytes] = {};
int32_t gPreferenceInputBufferSize = 0;
int32_t gPreferenceOutputBufferSize = 0;
int16_t gInputPairCount = 0;
int16_t gOutputPairCount = 0;
int32_t gSavedDeviceMissing = 0;
int32_t gSavedDeviceWasMissing = 0;
std::atomic<int8_t> gInputPairs[kBusCount] = {};
