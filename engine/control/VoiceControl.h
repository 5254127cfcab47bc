// Control sources that belong to one note (poly pressure, the note number and velocity of a
// note just started) reaching the newest voice of that key, in its own copy of the zone.
#pragma once

#include <cstdint>

// Audio thread (MIDI dispatch, under gEngineLock): applies `value` (0..127) to the newest
// voice of `layer` playing `key`, for every zone parameter the bits of `mask` select that the
// voice's zone type takes. The zone itself stays as it is.
void ApplyControlToVoices(int32_t mask, int32_t layer, int32_t key, int32_t value) noexcept;
