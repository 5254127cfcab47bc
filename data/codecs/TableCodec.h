// The 24-byte file image of a TableRecord and the values that follow it in a Table library file:
// exactly the stored length of big-endian floats (the rest of the 512-value block is not stored).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "data/codecs/DecodeResult.h"
#include "data/records/TableRecord.h"

constexpr size_t kTableRecordSize = 24;
constexpr size_t kTableValuesMaxImageSize = kTableValueCount * 4;

// The values pointer is written as 0.
void EncodeTableRecord(const TableRecord& table, std::span<uint8_t, kTableRecordSize> out);

// A short image changes nothing; a negative stored length is damage and changes nothing.
// `length` is kept in 1..512; `storedLength` receives the length as stored, which says how many
// values follow the record in the file. `values` decodes to null: the caller gives the Table
// its own values block.
DecodeResult DecodeTableRecord(std::span<const uint8_t> image, TableRecord& out,
                               int32_t& storedLength);
DecodeResult DecodeTableRecord(std::span<const uint8_t> image, TableRecord& out);

// Bytes of values that follow a record with this stored length (0 for a negative length).
size_t TableValuesImageSize(int32_t storedLength);

// Writes the Table's `length` values (kept in 1..512; zeros when it has no values block) and
// returns the number of bytes written.
size_t EncodeTableValues(const TableRecord& table,
                         std::span<uint8_t, kTableValuesMaxImageSize> out);

// Reads the values stored after a record into a whole 512-value block: the first
// min(storedLength, 512) values, clamped to 0..127 (a value that is not finite becomes 0, the
// value of an unused entry), and 0 beyond. Values past the 512th are consumed but dropped.
// A short image changes nothing; a negative stored length is damage and changes nothing.
DecodeResult DecodeTableValues(std::span<const uint8_t> image, int32_t storedLength,
                               std::span<float, kTableValueCount> out);
