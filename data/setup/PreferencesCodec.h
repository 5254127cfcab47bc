// The 3616-byte file image of the PreferencesRecord, as the preferences file and block 2 of a
// Setup file hold it. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "data/codecs/DecodeResult.h"
#include "data/setup/PreferencesRecord.h"

constexpr size_t kPreferencesRecordSize = 3616;

// The words at 0x214 and 0xD18 and the reserved bytes 0xD64..0xD87 are written as 0; the
// unused bytes as the record holds them.
void EncodePreferencesRecord(const PreferencesRecord& prefs,
                             std::span<uint8_t, kPreferencesRecordSize> out);

// Reads any magic (the callers decide what a foreign magic means). Fields outside the ranges
// the program can use are mended and named: pitch range 1..60, position steps at most 100,
// thresholds 0..127, follower and tracker channels 0..16 (0 takes its default later), control
// and remote channels 0..15, Mouse Control channel 0..16, notes and controllers 0..127
// (0..128 for the "+ 1" controllers), tracker range lowest <= highest, pairs 0..4, device ids
// NUL-terminated, a non-finite saturation drive 0 (which reads as 1.25).
DecodeResult DecodePreferencesRecord(std::span<const uint8_t> image, PreferencesRecord& out);
