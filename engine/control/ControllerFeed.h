// MIDI values feeding the modulator Controllers whose rate, amount or Table-select input
// listens to them, and the voices that carry those Controllers.
#pragma once

#include <cstdint>

// Audio thread (MIDI dispatch, under gEngineLock): `value` (0..127) of control source `source`
// on `channel` (0..15) steers the modulators listening to it; voices of the channel follow.
void FeedControllers(int32_t channel, int32_t source, int32_t value) noexcept;
// Audio thread (MIDI dispatch, under gEngineLock): the same for a source of one note: only the
// voices of `key` on `channel` follow, and the modulator keeps its own rate.
void FeedControllersByNote(int32_t source, int32_t channel, int32_t key, int32_t value) noexcept;
