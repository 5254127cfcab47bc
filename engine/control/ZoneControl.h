// Control sources reaching the zones of a Voice Layer through a routing mask.
// A stand-in until zone control is built: each call is only recorded.
#pragma once

#include <cstdint>

// Audio thread (MIDI dispatch): applies `value` to the zone parameters the bits of `mask`
// select, in every zone of `layer`.
void ApplyControlToZones(int32_t mask, int32_t layer, int32_t value) noexcept;
