// The computer-keyboard MIDI map: per key a channel, note and velocity, its flags and the
// limits the map dialog allows, and the 1536-byte image a Setup file stores. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "data/codecs/DecodeResult.h"

constexpr int kMapKeys = 36;       // 'A'..'Z', then '0'..'9'
constexpr int kFirstDigitKey = 26;
constexpr int kKeyFlagCount = 128;
constexpr size_t kKeyboardMapImageSize = 1536;

struct KeyMidiEntry {
  int32_t channel;  // 1..16
  int32_t note;
  int32_t velocity;
};

struct KeyMidiFlags {
  uint8_t reserved;
  uint8_t latched;  // run time: 1 while a latch key's note is on
  uint8_t latchMode;
  uint8_t autoRepeat;
};

// Channel, note and velocity per key.
struct KeyMidiLimits {
  uint8_t channel;
  uint8_t note;
  uint8_t velocity;
};

struct KeyboardMap {
  KeyMidiEntry entries[kMapKeys];
  uint8_t entriesTail[512 - kMapKeys * 12];
  KeyMidiFlags flags[kKeyFlagCount];
  KeyMidiLimits lowest[kMapKeys];
  uint8_t lowestTail[256 - kMapKeys * 3];
  KeyMidiLimits highest[kMapKeys];
  uint8_t highestTail[256 - kMapKeys * 3];
};

extern KeyboardMap gKeyboardMap;

void EncodeKeyboardMap(const KeyboardMap& map, std::span<uint8_t, kKeyboardMapImageSize> out);

// Reads the image into a scratch map, gives the digit keys with channel 0 their defaults, then
// mends: channels 1..16, notes and velocities 0..127, limits inside those ranges with
// lowest <= highest, latched bytes 0 (no note can be on after a load).
DecodeResult DecodeKeyboardMap(std::span<const uint8_t> image, KeyboardMap& out);

// Every digit key whose channel is 0 gets channel 1, note 36 + digit, velocity 127 and the
// default limits; its flags stay.
void FillDefaultDigitKeys(KeyboardMap& map);
