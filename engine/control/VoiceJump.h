// How control moves a sounding voice to a new start or start-point offset: straight there,
// through a crossfade, or to the frame near its start that best continues its waveform.
#pragma once

#include <cstdint>

#include "engine/voices/Voice.h"

// The play modes that crossfade a jump: control's set (0, 1, 2, 5 and 7), or modulation's,
// which crossfades play mode 6 as well.
enum class JumpFades { Control, Modulation };

// Audio thread: the voice jumps to its new region start (in backward play to its end, keeping
// its direction). In the crossfading play modes a voice shorter than a buffer goes there
// directly; a longer one crossfades there, and the jump is dropped while a crossfade runs.
// The other modes land through FindJumpFrame.
void JumpToStart(Voice& voice, JumpFades fades = JumpFades::Control) noexcept;
// Audio thread: the same towards start-point offset `frame`; the direction stays on a direct
// jump and becomes forward on a crossfaded one.
void JumpToOffset(Voice& voice, int32_t frame, JumpFades fades = JumpFades::Control) noexcept;

// Audio thread: moves the voice, without crossfade, to the frame within two buffers of its
// start whose left sample best continues the waveform at its play position. Reads of the
// Sample Buffer stay inside it.
void FindJumpFrame(Voice& voice) noexcept;
