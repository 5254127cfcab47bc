// The Controllers attached to a voice, advanced once per buffer before it renders and
// emptied when it ends.
#pragma once

#include <cstdint>

#include "engine/voices/Voice.h"

// Audio thread: unless the voice is out of control, advances the library modulators (only for
// the first voice of its Voice Layer in this buffer, `layerVoice` 1), feeds them into each
// other and into this voice's slots, then steps the slots that apply to its zone type and writes
// what they reach into the voice. `layerVoice` counts the voices of the same Voice Layer walked
// so far in this buffer, this one included; only the first writes activity.
void UpdateVoiceModulation(Voice& voice, VoiceZoneCopy& copy, int32_t layerVoice) noexcept;
// Audio thread, or the main thread under gEngineLock: idles every slot and, for each slot
// attached for this note, stores its step as its Controller's saved step (later slots of one
// Controller win) and forgets the link.
void StopVoiceModulation(Voice& voice) noexcept;
// Audio thread, or engine stopped only: idles every slot and forgets its link without writing
// anything, for voices whose note ends with the engine.
void EmptyVoiceModulation(Voice& voice) noexcept;
