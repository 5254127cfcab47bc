// Moving a voice into its release from the level it has reached: what note-off, the pedals and
// a renderer at a play-once end do.
#pragma once

#include <cstdint>

#include "engine/voices/Voice.h"

// Audio thread (note-off, pedals, renderers at a play-once end); the main thread only under
// gEngineLock. Puts the amplitude envelope, and with a filter the two sweeps, into release;
// a recording starts its fade-out. 1 when a release started, 0 when one was already running.
int32_t ReleaseVoice(Voice& voice) noexcept;
