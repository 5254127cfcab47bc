// The MIDI event of the queues and the monitor ring: status, two data bytes and a flag that
// says whether the message has one data byte or two.
#pragma once

#include <cstdint>

constexpr uint8_t kOneDataByte = 0;     // data1 and data2 both hold the one data byte
constexpr uint8_t kTwoDataBytes = 0xFF;

struct MidiEvent {
  uint8_t status;  // kind in the high nibble (0x80..0xE0), 0-based channel in the low nibble
  uint8_t data1;
  uint8_t data2;
  uint8_t flag;  // readers test only zero against non-zero
};
static_assert(sizeof(MidiEvent) == 4);

constexpr uint8_t kNoteOff = 0x80;
constexpr uint8_t kNoteOn = 0x90;
constexpr uint8_t kPolyPressure = 0xA0;
constexpr uint8_t kControlChange = 0xB0;
constexpr uint8_t kProgramChange = 0xC0;
constexpr uint8_t kChannelPressure = 0xD0;
constexpr uint8_t kPitchBend = 0xE0;

constexpr uint8_t MessageKind(uint8_t status) { return status & 0xF0; }
constexpr uint8_t MessageChannel(uint8_t status) { return status & 0x0F; }
