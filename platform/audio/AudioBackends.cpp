// The list of back ends.
#include "platform/audio/AudioBackends.h"

#include "platform/audio/JackBackend.h"
#include "platform/audio/RtAudioBackend.h"

// Holds the table of back ends and its count, which start as the default three and are replaced
// together.
const AudioBackend* gAudioBackends[kMaxAudioBackends] = {&gJackBackend, &gPulseBackend,
                                                         &gAlsaBackend};
int32_t gAudioBackendCount = 3;

void SetAudioBackends(const AudioBackend* const* backends, int32_t count) noexcept {
  if (!backends) {
    gAudioBackends[0] = &gJackBackend;
    gAudioBackends[1] = &gPulseBackend;
    gAudioBackends[2] = &gAlsaBackend;
    gAudioBackendCount = 3;
    return;
  }
  // A count of 12 becomes 8 and -1 becomes 0. Slots past the count keep their old pointers, so
  // readers must stop at gAudioBackendCount.
  gAudioBackendCount = count < 0 ? 0 : count > kMaxAudioBackends ? kMaxAudioBackends : count;
  for (int32_t i = 0; i < gAudioBackendCount; ++i) gAudioBackends[i] = backends[i];
}
