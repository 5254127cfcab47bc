// The volume of the disk stream that Load zones play: 0..127, written by control of a Load
// zone's "Output level" and applied by the stream player from its next buffer.
#pragma once

#include <atomic>
#include <cstdint>

// Written by the audio thread (MIDI dispatch); read by the stream player.
extern std::atomic<uint8_t> gStreamVolume;
