// The monitor of a recording voice: its region played back unpitched into its bus while it
// records, and a last buffer that fades to silence when the recording ends.
#pragma once

#include "engine/voices/Voice.h"

// Audio thread: one buffer of monitor playback at the voice's Position, wrapping back by the
// region length at the region's end; moves Position on and takes the level as the new
// previous level.
void RenderVoiceUnpitched(Voice& voice, VoiceZoneCopy& copy) noexcept;
// Audio thread: the last monitor buffer of a finishing recording, fading from the previous
// level to silence across the buffer; the wrap allows for the crossfade past the end.
void RenderVoiceUnpitchedFade(Voice& voice, VoiceZoneCopy& copy) noexcept;
