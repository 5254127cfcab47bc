// The Controllers of a Voice Layer attached to a voice it starts.
#pragma once

#include "engine/voices/Voice.h"

// Audio thread (note-on, audition): empties the voice's slots, resets every library
// Controller's phase, step and (without an amount input) amount, and copies each Controller
// into the slots of the destinations its routing mask for `layer` selects; the highest
// Controller routed to a destination holds its slot.
void AttachLayerControllers(Voice& voice, int32_t layer) noexcept;
