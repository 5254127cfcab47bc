// The library's modulators: stepped once per buffer for every Voice Layer that sounds, and fed
// by each other through their rate, amount and table-select inputs.
#pragma once

#include "engine/voices/Voice.h"

// Audio thread: every modulator of the Controller Library advances one buffer's phase.
void StepLibraryControllers(float framesPer64) noexcept;

// Audio thread: for every modulator, in library order, its rate, amount and table-select
// inputs read the current value of the modulator feeding them, and what they set reaches the
// slots of `voice` holding it. An input whose modulator has not taken its first step does
// nothing; a curve Table number outside the library reads the Default Table.
void FeedControllerInputs(Voice& voice) noexcept;
