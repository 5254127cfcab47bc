// Control sources reaching the sounding voices of a Voice Layer through a routing mask.
// A stand-in until voice control is built: each call is only recorded.
#pragma once

#include <cstdint>

// Audio thread (MIDI dispatch): applies `value` to the voices of `layer` playing `key`, for
// every zone parameter the bits of `mask` select.
void ApplyControlToVoices(int32_t mask, int32_t layer, int32_t key, int32_t value) noexcept;
