// The handlers of the channel messages the dispatcher takes from the channel queue.
// Stand-ins until channel messages, pedals and program change are built: each call is only
// recorded. Data bytes arrive as signed 8-bit values.
#pragma once

#include <cstdint>

// Audio thread (MIDI dispatch), channel 0..15.
void PolyPressure(int32_t channel, int8_t key, int8_t pressure) noexcept;
void ControlChange(int32_t channel, int8_t controller, int8_t value) noexcept;
void ProgramChange(int32_t channel, int8_t program) noexcept;
void ChannelPressure(int32_t channel, int8_t value) noexcept;
void PitchBend(int32_t channel, int8_t lsb, int8_t msb) noexcept;
