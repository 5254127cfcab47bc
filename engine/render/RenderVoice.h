// Rendering of one playing voice by its play mode into its output bus.
#pragma once

#include "engine/voices/Voice.h"

// Audio thread, from RenderVoices: renders N frames of `voice` into its bus by the copy's
// play mode. Mode 6 and modes outside 0..9 render nothing and move no envelope.
void RenderVoice(Voice& voice, VoiceZoneCopy& copy) noexcept;
