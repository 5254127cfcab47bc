// The renderers of play modes 3 to 5 and 7 to 9 (spiral, the two pattern modes, scrub,
// resonator, two-table oscillator). They are not built yet: each renders nothing.
#pragma once

#include "engine/voices/Voice.h"

// Audio thread, from RenderVoice: one buffer of the voice's play mode.
void RenderSpiral(Voice& voice, VoiceZoneCopy& copy) noexcept;
void RenderPattern(Voice& voice, VoiceZoneCopy& copy) noexcept;
void RenderPatternCrossfade(Voice& voice, VoiceZoneCopy& copy) noexcept;
void RenderScrub(Voice& voice, VoiceZoneCopy& copy) noexcept;
void RenderResonator(Voice& voice, VoiceZoneCopy& copy) noexcept;
void RenderTableOscillator(Voice& voice, VoiceZoneCopy& copy) noexcept;
