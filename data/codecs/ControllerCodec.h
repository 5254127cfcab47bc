// The 120-byte file image of a ControllerRecord, as Controller library files and the clipboard
// hold it. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "data/records/ControllerRecord.h"
#include "data/codecs/DecodeResult.h"

constexpr size_t kControllerRecordSize = 120;

// The six input, curve and stepped-Table slots carry the token 1 when in use; the wave Table
// slot is written as 0.
void EncodeControllerRecord(const ControllerRecord& controller,
                            std::span<uint8_t, kControllerRecordSize> out);

// A short image returns ShortImage() and leaves `out` as it was. Pointers come back null with the
// `...Present` flags set from the slots; a kind, source or waveform out of range and a step outside
// the Table values block are mended and named in the result.
DecodeResult DecodeControllerRecord(std::span<const uint8_t> image, ControllerRecord& out);
