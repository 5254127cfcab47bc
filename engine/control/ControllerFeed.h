// Notes and note values feeding the Controllers that listen to them.
// A stand-in until Controllers driven by MIDI are built: each call is only recorded.
#pragma once

#include <cstdint>

// Audio thread (MIDI dispatch): feeds `value` of control source `source` for `key` on
// `channel` to the Controllers attached to that note's voices.
void FeedControllersByNote(int32_t source, int32_t channel, int32_t key, int32_t value) noexcept;
// Audio thread (MIDI dispatch): feeds `value` of control source `source` on `channel` to the
// Controllers listening to it.
void FeedControllers(int32_t channel, int32_t source, int32_t value) noexcept;
