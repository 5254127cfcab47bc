// Field-by-field conversion of a Table and its values to and from their big-endian file images.
#include "data/codecs/TableCodec.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "data/codecs/ByteCodec.h"

void EncodeTableRecord(const TableRecord& table, std::span<uint8_t, kTableRecordSize> out) {
  ByteWriter w(out);
  w.Bytes(0, table.name, sizeof table.name);
  w.I32(16, table.length);
  w.Pointer(20);
}

// The two lengths part ways when the stored one is out of range. A stored 600 gives the Table 512
// but reports 600, so the caller can step over all 2,400 bytes; a stored 0 gives length 1 and
// reports 0, as no values follow.
DecodeResult DecodeTableRecord(std::span<const uint8_t> image, TableRecord& out,
                               int32_t& storedLength) {
  if (image.size() < kTableRecordSize) return ShortImage();
  const ByteReader r(image);
  const int32_t length = r.I32(16);
  if (length < 0) return Damaged();

  DecodeResult result;
  TableRecord t{};
  r.Bytes(0, t.name, sizeof t.name);
  t.length = result.Clamp("length", length, 1, kTableValueCount);
  t.values = nullptr;
  out = t;
  storedLength = length;
  return result;
}

DecodeResult DecodeTableRecord(std::span<const uint8_t> image, TableRecord& out) {
  int32_t storedLength = 0;
  return DecodeTableRecord(image, out, storedLength);
}

size_t TableValuesImageSize(int32_t storedLength) {
  // Widened before the multiplication, since a large stored length times 4 would overflow 32 bits.
  return storedLength < 0 ? 0 : static_cast<size_t>(storedLength) * 4;
}

size_t EncodeTableValues(const TableRecord& table,
                         std::span<uint8_t, kTableValuesMaxImageSize> out) {
  ByteWriter w(out);
  // A length of 0 still writes one value, 4 bytes, and the size returned is that of the clamped
  // length.
  const int32_t length = std::clamp(table.length, 1, kTableValueCount);
  for (int32_t i = 0; i < length; ++i) w.F32(4 * i, table.values ? table.values[i] : 0.0f);
  return TableValuesImageSize(length);
}

DecodeResult DecodeTableValues(std::span<const uint8_t> image, int32_t storedLength,
                               std::span<float, kTableValueCount> out) {
  if (storedLength < 0) return Damaged();
  // Measured against the full stored length, not the part kept: a stored 600 needs 2,400 bytes
  // even though only 2,048 are used.
  if (image.size() < TableValuesImageSize(storedLength)) return ShortImage();
  const ByteReader r(image);
  DecodeResult result;
  std::array<float, kTableValueCount> values{};
  const int32_t kept = std::min(storedLength, kTableValueCount);
  bool mended = false;
  for (int32_t i = 0; i < kept; ++i) {
    const float stored = r.F32(4 * i);
    const bool fits = std::isfinite(stored) && stored >= 0.0f && stored <= 127.0f;
    // 200 becomes 127 and -3 becomes 0, but infinity becomes 0 and not 127, because a value that
    // is not finite never reaches the clamp. NaN takes the same way.
    values[i] = fits ? stored : std::isfinite(stored) ? std::clamp(stored, 0.0f, 127.0f) : 0.0f;
    mended = mended || !fits;
  }
  if (mended) result.NoteClamp("values");  // noted once for the whole block
  std::copy(values.begin(), values.end(), out.begin());
  return result;
}
