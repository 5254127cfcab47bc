// The MIDI bytes the input followers and pitch trackers send: message kinds, and settings read
// from files or the preferences held to what a status or data byte can carry.
#pragma once

#include <cstdint>

constexpr uint8_t kFollowerNoteOff = 0x80;
constexpr uint8_t kFollowerNoteOn = 0x90;
constexpr uint8_t kFollowerControl = 0xB0;
constexpr uint8_t kFollowerProgram = 0xC0;
constexpr uint8_t kFollowerPressure = 0xD0;
constexpr uint8_t kFollowerBend = 0xE0;

// Any thread: `value` held to low..high.
constexpr int32_t ClampSetting(int32_t value, int32_t low, int32_t high) noexcept {
  return value < low ? low : value > high ? high : value;
}

// Any thread: `value` as a data byte, held to 0..127.
constexpr uint8_t DataByte(int32_t value) noexcept {
  return static_cast<uint8_t>(ClampSetting(value, 0, 127));
}

// Any thread: the status of message `kind` on the 1-based `channel`, held to 1..16.
constexpr uint8_t ChannelStatus(uint8_t kind, int32_t channel) noexcept {
  return static_cast<uint8_t>(kind | (ClampSetting(channel, 1, 16) - 1));
}
