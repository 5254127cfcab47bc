// The Controllers of a Voice Layer attached to a voice it starts.
// A stand-in until per-voice Controllers are built: each call is only recorded.
#pragma once

#include "engine/voices/Voice.h"

// Audio thread (note-on, audition): fills the voice's modulation slots from the routing
// masks of `layer`.
void AttachLayerControllers(Voice& voice, int32_t layer) noexcept;
