// Control sources reaching the zones of a Voice Layer through a routing mask: each destination
// of the mask is applied to every controllable zone of the layer's key map, then the voices
// playing those zones follow.
#pragma once

#include <cstdint>

// Audio thread (MIDI dispatch, under gEngineLock): applies `value` (0..127) to the zone
// parameters the bits of `mask` select, in every zone of `layer` of the played Preset.
void ApplyControlToZones(int32_t mask, int32_t layer, int32_t value) noexcept;

// Audio thread (MIDI dispatch, under gEngineLock): the same for a pitch bend of data bytes
// `lsb` and `msb`, whose value is msb + lsb / 127 (0.0..128.0).
void ApplyPitchBendToZones(int32_t mask, int32_t layer, int32_t lsb, int32_t msb) noexcept;
