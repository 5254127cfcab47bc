// The envelope runners at control rate: one step per output buffer of the amplitude runner,
// the wave-mix runner and the two filter sweeps, with the per-frame slope they hand on.
#pragma once

#include "engine/voices/Voice.h"

// Audio thread, once per rendered buffer: advances the amplitude runner (AmpLevel) and writes
// the per-frame gain slope, its step × `scale` / N. A level at or below 0.001 at the end of
// the decay, or on entry to a release step, ends the runner (Done).
void StepAmplitudeEnvelope(Voice& voice, float scale, float& slope) noexcept;

// Audio thread (two-table oscillator): advances the wave-mix runner from `current` (the
// voice's WaveLevel) and writes the per-frame slope of the mix; outside attack and decay the
// mix glides to the runner's target within one buffer.
void StepWaveMixEnvelope(Voice& voice, float current, float& slope) noexcept;

// Audio thread (UpdateVoiceFilter): one step of a frequency or Q sweep, its own Level moved.
// A decay ends in Sustain; `endsAtZero`: a release of a Level of exactly 0 ends at once.
void StepSweepEnvelope(EnvelopeRunner& runner, bool endsAtZero) noexcept;
