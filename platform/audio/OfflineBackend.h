// The offline device as a back end: one device "offline:Offline device" whose callbacks run
// only when a test or a tool renders buffers.
#pragma once

#include "platform/audio/AudioBackend.h"

extern const AudioBackend gOfflineBackend;
