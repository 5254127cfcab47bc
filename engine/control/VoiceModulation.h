// The Controllers attached to a voice, advanced once per buffer before it renders and
// emptied when it ends.
#pragma once

#include <cstdint>

#include "engine/voices/Voice.h"

// Audio thread: advances the voice's modulation slots; `layerVoice` counts the voices of the
// same Voice Layer walked so far in this buffer, this one included. Not built yet: nothing
// moves.
void UpdateVoiceModulation(Voice& voice, VoiceZoneCopy& copy, int32_t layerVoice) noexcept;
// Audio thread: empties the voice's slots and stores each slot's step in its Controller.
// Not built yet: nothing happens.
void StopVoiceModulation(Voice& voice) noexcept;
