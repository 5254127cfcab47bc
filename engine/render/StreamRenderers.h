// The renderers of play modes 0 to 2: forward, backward, and forward and backward, each one
// buffer of N frames of a voice into its bus with loop crossfades or a play-once release.
#pragma once

#include "engine/voices/Voice.h"

// Audio thread, from RenderVoice: one buffer of play mode 0, 1 or 2.
void RenderForward(Voice& voice, VoiceZoneCopy& copy) noexcept;
void RenderBackward(Voice& voice, VoiceZoneCopy& copy) noexcept;
void RenderForwardBackward(Voice& voice, VoiceZoneCopy& copy) noexcept;
