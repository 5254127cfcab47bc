// The hand-made Setup file image with only Preset 1 that the Setup file tests read, cut and
// mutate, and the offsets of its blocks, worked out by hand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr size_t kBlock5 = 4132 + 42544;  // only Preset 1 present
constexpr size_t kAliasA = 12;            // slot 0 (Zones)
constexpr size_t kAliasB = 5;             // slot 5 (Midi Snapshots), the last one written
constexpr size_t kBlock6 = kBlock5 + 2496;
constexpr size_t kBlock7 = kBlock6 + kAliasA + kAliasB;
constexpr size_t kBlock8 = kBlock7 + 1536;
constexpr size_t kBlock9 = kBlock8 + 6656;
constexpr size_t kBlock10 = kBlock9 + 2208;
constexpr size_t kFileSize = kBlock10 + 95024;

// A Setup file with only Preset 1 ("Solo"), two aliases and recognisable bytes in every block:
// key 'A' on channel 2, note 50, velocity 90, every other key channel 1, limits 1..16, 0..120,
// 0..127; Snap Set 4 "Pad Four"; two Environments, the second current.
std::vector<uint8_t> OnlyPresetOne();
