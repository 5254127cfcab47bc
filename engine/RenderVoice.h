// Rendering of one playing voice by its play mode into its output bus.
#pragma once

#include "engine/Voice.h"

// Audio thread: renders N frames of `voice` into its bus. The play modes, filters and
// envelopes come with the voice renderer; until then a voice renders nothing.
void RenderVoice(Voice& voice, VoiceZoneCopy& copy) noexcept;
