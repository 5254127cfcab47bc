// The 52-byte file image of a SnapSetRecord; the Setup file holds the 128 of them as one block.
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "data/codecs/DecodeResult.h"
#include "data/records/SnapSetRecord.h"

constexpr size_t kSnapSetRecordSize = 52;

// The corners' snapshot slots are written as 0.
void EncodeSnapSetRecord(const SnapSetRecord& snapSet, std::span<uint8_t, kSnapSetRecordSize> out);

// A short image returns ShortImage() and leaves `out` as it was. Corner snapshots come back null;
// a corner index that no library can hold (negative, or past the largest library) becomes
// kMaxMidiSnapshots, past every library, and is named "corners" in the result. Indexes past the
// current library are the Setup's to check: such a corner gets the empty snapshot.
DecodeResult DecodeSnapSetRecord(std::span<const uint8_t> image, SnapSetRecord& out);

// Lays what arrived of a record cut short (fewer than its size) over `set`: the name as far
// as it came (NUL-terminated), each corner whose index arrived whole; the rest stays.
void DecodeCutSnapSetRecord(std::span<const uint8_t> arrived, SnapSetRecord& set);
