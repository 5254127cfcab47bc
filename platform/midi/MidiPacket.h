// The shapes MIDI travels in between the MIDI layer and its back ends: a received packet (the
// bytes of one message as the back end delivered them) and one outgoing channel message.
#pragma once

#include <cstdint>
#include <span>

// One received message's bytes; never read past its end.
using MidiPacket = std::span<const uint8_t>;

// One channel message of one, two or three bytes.
struct MidiOutMessage {
  uint8_t length;  // 1..3
  uint8_t bytes[3];
};
