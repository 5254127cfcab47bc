// The file image of a colour table: a 32-bit seed, 16-bit flags, the entry count minus one, then
// per entry its number and red, green and blue, all big-endian 16-bit, as colour tables are
// kept on the Mac side. Nothing else knows these offsets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "data/codecs/DecodeResult.h"
#include "data/records/ColourTables.h"

constexpr size_t kColourTableImageSize = 8 + 8 * kColourTableSize;

// Any thread. Writes the 255 colours; the seed and flags are 0.
void EncodeColourTable(const RGBColor (&table)[kColourTableSize], std::span<uint8_t, kColourTableImageSize> image);

// Any thread. ShortImage for an image of another size, Damaged when the count is not 255 or an
// entry's number is not its place; `table` changes only when the image is read.
DecodeResult DecodeColourTable(std::span<const uint8_t> image, RGBColor (&table)[kColourTableSize]);
