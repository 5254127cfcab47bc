// The remote-control filter for notes on the remote channel.
// A stand-in until MIDI input and remote control are built: each call is recorded and nothing
// is consumed unless a test sets the answer.
#pragma once

#include <cstdint>

// Any MIDI producer thread: true when the note was taken as a remote-control request.
bool RemoteControlNote(uint8_t status, uint8_t key, uint8_t velocity) noexcept;
