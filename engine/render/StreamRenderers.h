// The renderers of the play modes, each one buffer of N frames of a voice into its bus:
// forward, backward, forward and backward, spiral, the two pattern modes, scrub, resonator
// and the two-table oscillator.
#pragma once

#include "engine/voices/Voice.h"

// Audio thread, from RenderVoice: one buffer of play mode 0, 1, 2, 3, 4, 5, 7, 8 or 9.
void RenderForward(Voice& voice, VoiceZoneCopy& copy) noexcept;
void RenderBackward(Voice& voice, VoiceZoneCopy& copy) noexcept;
void RenderForwardBackward(Voice& voice, VoiceZoneCopy& copy) noexcept;
void RenderSpiral(Voice& voice, VoiceZoneCopy& copy) noexcept;
void RenderPattern(Voice& voice, VoiceZoneCopy& copy) noexcept;
void RenderPatternCrossfade(Voice& voice, VoiceZoneCopy& copy) noexcept;
void RenderScrub(Voice& voice, VoiceZoneCopy& copy) noexcept;
void RenderResonator(Voice& voice, VoiceZoneCopy& copy) noexcept;
void RenderTableOscillator(Voice& voice, VoiceZoneCopy& copy) noexcept;
