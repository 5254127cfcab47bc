// The handlers of the channel messages the dispatcher takes from the channel queue: routed
// control of zones and voices, the Controllers fed, the pedals per Voice Layer, the global
// functions of the control channel and the program change. Data bytes arrive as signed 8-bit
// values, 0..127; anything else, or a channel outside 0..15, does nothing.
#pragma once

#include <cstdint>

// The controller that gives routed control back to every sounding voice; no setting moves it.
constexpr int32_t kUnfreezeController = 0;

// Audio thread (MIDI dispatch, under gEngineLock), channel 0..15. The main thread reaches
// ControlChange only through PostLocalControlChange.
void PolyPressure(int32_t channel, int8_t key, int8_t pressure) noexcept;
void ControlChange(int32_t channel, int8_t controller, int8_t value) noexcept;
void ProgramChange(int32_t channel, int8_t program) noexcept;
void ChannelPressure(int32_t channel, int8_t value) noexcept;
void PitchBend(int32_t channel, int8_t lsb, int8_t msb) noexcept;

// Audio thread (ControlChange), Voice Layer 0..15 of the played Preset: controller 64, 66 and
// 123 on the layer's channel.
void SustainPedal(int32_t layer, int32_t value) noexcept;
void SostenutoPedal(int32_t layer, int32_t value) noexcept;
void AllNotesOff(int32_t layer, int32_t value) noexcept;
