// The voice filters at control rate: the coefficient formulas of each filter type, split into
// a frequency part and a Q part, and the once-per-buffer sweep of frequency and Q.
#pragma once

#include <cstdint>

#include "engine/voices/Voice.h"

// Filter types (the zone's filterType); any other value filters nothing.
constexpr int32_t kFilterNone = 0;
constexpr int32_t kFilterResonator = 1;
constexpr int32_t kFilterLowPass = 2;
constexpr int32_t kFilterHighPass = 3;
constexpr int32_t kFilterFormants = 4;

// Audio thread (renderers, modulation, control; StartVoice). Each recomputes one part of
// the coefficients of its type from a new frequency f or Q q and keeps the other part.
// The low-pass and high-pass take f within 0.001..0.74 and, like the resonator, q up to
// 0.999: beyond those their recursion is unstable or their formula has no value.
void SetResonatorFrequency(Voice& voice, double f) noexcept;
void SetResonatorQ(Voice& voice, double q) noexcept;
void SetLowPassFrequency(Voice& voice, double f) noexcept;
void SetLowPassQ(Voice& voice, double q) noexcept;
void SetHighPassFrequency(Voice& voice, double f) noexcept;
void SetHighPassQ(Voice& voice, double q) noexcept;
void SetFormantFrequency(Voice& voice, double f) noexcept;
void SetFormantQ(Voice& voice, double q) noexcept;

// Audio thread: the frequency part or the Q part of filter type `type`; other types: nothing.
void SetFilterFrequency(Voice& voice, int32_t type, double f) noexcept;
void SetFilterQ(Voice& voice, int32_t type, double q) noexcept;

// Audio thread, once per buffer before StepAmplitudeEnvelope, when the zone has a filter:
// steps the frequency and Q sweeps that have a depth and recomputes what they moved.
void UpdateVoiceFilter(Voice& voice, const VoiceZoneCopy& copy) noexcept;
