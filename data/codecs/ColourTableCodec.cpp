// The colour table codec.
#include "data/codecs/ColourTableCodec.h"

#include "data/codecs/ByteCodec.h"

namespace {
// Writes and reads a colour table as an 8-byte header followed by 8-byte entries of an index and
// three 16-bit channels. Decoding checks the size, then the count, then each index as it goes.
constexpr size_t kCountAt = 6;
constexpr size_t kFirstEntryAt = 8;
constexpr size_t kEntrySize = 8;
}  // namespace

void EncodeColourTable(const RGBColor (&table)[kColourTableSize], std::span<uint8_t, kColourTableImageSize> image) {
  ByteWriter out(image);
  out.U32(0, 0);
  out.U16(4, 0);
  out.U16(kCountAt, kColourTableSize - 1);
  for (int32_t i = 0; i < kColourTableSize; ++i) {
    // Entry 2 starts at 8 + 8 * 2 = 24, so its index is at 24 and its colours at 26, 28 and 30.
    const size_t at = kFirstEntryAt + kEntrySize * static_cast<size_t>(i);
    out.U16(at, static_cast<uint16_t>(i));
    out.U16(at + 2, table[i].red);
    out.U16(at + 4, table[i].green);
    out.U16(at + 6, table[i].blue);
  }
}

DecodeResult DecodeColourTable(std::span<const uint8_t> image, RGBColor (&table)[kColourTableSize]) {
  DecodeResult result;
  if (image.size() != kColourTableImageSize) {
    result.status = DecodeStatus::ShortImage;
    return result;
  }
  const ByteReader in(image);
  if (in.U16(kCountAt) != kColourTableSize - 1) {
    result.status = DecodeStatus::Damaged;
    return result;
  }
  // Collected here first because a late entry can still fail after earlier ones were read.
  RGBColor read[kColourTableSize];
  for (int32_t i = 0; i < kColourTableSize; ++i) {
    const size_t at = kFirstEntryAt + kEntrySize * static_cast<size_t>(i);
    if (in.U16(at) != i) {
      result.status = DecodeStatus::Damaged;
      return result;
    }
    read[i] = RGBColor{in.U16(at + 2), in.U16(at + 4), in.U16(at + 6)};
  }
  for (int32_t i = 0; i < kColourTableSize; ++i) table[i] = read[i];
  return result;
}
