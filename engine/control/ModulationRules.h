// What a modulation slot writes into its voice when it takes a step: the rule of each slot's
// destination, with the value y reached and the slot's amount a.
#pragma once

#include <cstdint>

#include "engine/voices/Voice.h"

// Audio thread: the curve value of y (held to 0..127) in 128 `values`, interpolated between
// neighbouring entries.
float ModulationCurve(const float* values, float y) noexcept;

// Audio thread: slot `slot` of `voice` writes y × a through its rule. A destination whose zone
// curve is "Ignore" (no values) is left alone.
void ApplyModulation(Voice& voice, VoiceZoneCopy& copy, int32_t slot, float y, float a) noexcept;
