// The PulseAudio and ALSA back ends, through RtAudio with its API named explicitly. RtAudio
// reports a lost server only by closing the stream, so these streams are watched.
#pragma once

#include "platform/audio/AudioBackend.h"

extern const AudioBackend gPulseBackend;
extern const AudioBackend gAlsaBackend;
