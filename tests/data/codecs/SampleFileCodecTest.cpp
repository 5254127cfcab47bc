/*
 * Checks the byte image of a SampleFileRecord and the rules for accepting one. A stored image
 * serves as the good case: tests decode it, change words in a copy, and see whether the record
 * follows or stays as it was. Comparisons mostly go through Encode, which turns a record back into
 * bytes. Unlike a field that is mended, an alias size out of range makes the whole image damaged.
 * SampleFileRecordIsValid is tested apart from decoding, on records filled by hand.
 */
#include "data/codecs/SampleFileCodec.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "tests/data/HexFixture.h"
#include "tests/data/RecordLayout.h"

namespace {

// A Sample File entry as a file holds it, a foreign address in its alias slot.
const std::vector<uint8_t>& Fixture() {
  // Read once and shared by the tests, so a test that wants to change bytes takes its own copy.
  static const std::vector<uint8_t> image = ReadHexFixture("sample-file-record.hex", kSampleFileRecordSize);
  return image;
}

std::array<uint8_t, kSampleFileRecordSize> Encode(const SampleFileRecord& e) {
  std::array<uint8_t, kSampleFileRecordSize> image;
  // Decoded images are compared over their full length, so a byte the encoder left out must not
  // look like a proper zero.
  image.fill(0xCC);
  EncodeSampleFileRecord(e, image);
  return image;
}

TEST(SampleFileCodec, FixtureIsARecordImage) { ASSERT_EQ(Fixture().size(), kSampleFileRecordSize); }

TEST(SampleFileCodec, FieldsLandAtTheirOffsets) {
  uint8_t alias[4] = {};
  SampleFileRecord e{};
  std::memset(e.file, 0x46, sizeof e.file);
  std::memset(e.reserved70, 0x5A, sizeof e.reserved70);
  // Neighbouring fields get different numbers, each with two non-zero bytes, so a field in the
  // wrong place or with its bytes reversed is noticed.
  e.bytesPerChannel = 0x101;
  e.aliasSize = 0x102;
  e.alias = alias;
  e.missing = 0x103;
  e.selected = 0x104;
  e.isAIFF = 0x105;
  e.channels = 0x106;
  e.dataOffset = 0x107;
  e.relinked = 0x108;
  std::memset(e.reserved108, 0x6B, sizeof e.reserved108);
  const LayoutField layout[] = {
      {"file", 0, Repeated(70, 0x46)},
      {"reserved", 70, Word(0x5A5A, 2)},
      {"bytesPerChannel", 72, Word(0x101)},
      {"aliasSize", 76, Word(0x102)},
      {"alias", 80, PointerBytes()},
      {"missing", 84, Word(0x103)},
      {"selected", 88, Word(0x104)},
      {"isAIFF", 92, Word(0x105)},
      {"channels", 96, Word(0x106)},
      {"dataOffset", 100, Word(0x107)},
      {"relinked", 104, Word(0x108)},
      {"reserved", 108, Repeated(48, 0x6B)},
  };
  ExpectLayout(Encode(e), layout);
}

TEST(SampleFileCodec, FileWithForeignAddressKeepsItsBytesAndUsesNoPointer) {
  SampleFileRecord e{};
  const DecodeResult result = DecodeSampleFileRecord(Fixture(), e);
  ASSERT_TRUE(result.ok());
  EXPECT_FALSE(result.anyClamped());
  EXPECT_EQ(e.alias, nullptr);
  EXPECT_EQ(e.bytesPerChannel, 88200);
  EXPECT_EQ(e.aliasSize, 300);
  EXPECT_EQ(e.channels, 2);
  EXPECT_EQ(e.dataOffset, 54);
  EXPECT_EQ(e.file[6], 10);  // the name's length
  std::vector<uint8_t> expected = Fixture();
  // The alias slot at 80 is the single difference allowed. Its stored address is dropped on
  // decoding and written as 0.
  PutWord(expected, 80, 0);
  const auto again = Encode(e);
  EXPECT_EQ(std::vector<uint8_t>(again.begin(), again.end()), expected);
}

TEST(SampleFileCodec, AliasSizeBeyondAnAliasRecordIsDamageAndChangesNothing) {
  // The limit is 65535. The last two values are negative once read as signed, and they are refused
  // just like 65536.
  const struct { uint32_t stored; bool ok; } cases[] = {
      {0, true},
      {65535, true},
      {65536, false},
      {0xFFFFFFFF, false},
      {0x80000000, false},
  };
  for (const auto& k : cases) {
    SampleFileRecord e{};
    // Decoding the good image first gives the record known contents, 2 channels and an alias size
    // of 300, that a refused image must leave standing.
    ASSERT_TRUE(DecodeSampleFileRecord(Fixture(), e).ok());
    std::vector<uint8_t> image = Fixture();
    PutWord(image, 76, k.stored);
    PutWord(image, 96, 1);  // a change that must not arrive when the image is damaged
    const DecodeResult result = DecodeSampleFileRecord(image, e);
    EXPECT_EQ(result.status, k.ok ? DecodeStatus::Ok : DecodeStatus::Damaged) << k.stored;
    // Channels at 96 was set to 1 in the same image. Finding 2 afterwards shows that the alias
    // size is judged before the record is changed.
    EXPECT_EQ(e.channels, k.ok ? 1 : 2) << k.stored;
    EXPECT_EQ(e.aliasSize, k.ok ? static_cast<int32_t>(k.stored) : 300) << k.stored;
  }
}

TEST(SampleFileCodec, ShortImageChangesNothing) {
  SampleFileRecord e{};
  ASSERT_TRUE(DecodeSampleFileRecord(Fixture(), e).ok());
  const auto before = Encode(e);
  // One byte too few, and zeros throughout, so a partial copy would wipe fields that the encoded
  // comparison covers.
  const std::vector<uint8_t> zeros(kSampleFileRecordSize - 1, 0);
  EXPECT_EQ(DecodeSampleFileRecord(zeros, e).status, DecodeStatus::ShortImage);
  EXPECT_EQ(Encode(e), before);
}

TEST(SampleFileRecordCheck, OnlyMonoOrStereoWithoutNegativeSizes) {
  // The failing rows differ from the second row in one value each, so a wrong verdict points to
  // its rule: 1 or 2 channels, no negative sizes or offset, and an alias size of at most 65535.
  // The first row shows that zero sizes are accepted.
  const struct { int32_t channels, bytesPerChannel, aliasSize, dataOffset; bool valid; } cases[] = {
      {1, 0, 0, 0, true},
      {2, 88200, 300, 54, true},
      {0, 88200, 300, 54, false},
      {3, 88200, 300, 54, false},
      {-1, 88200, 300, 54, false},
      {2, -2, 300, 54, false},
      {2, 88200, -1, 54, false},
      {2, 88200, 65536, 54, false},
      {2, 88200, 300, -1, false},
  };
  for (const auto& k : cases) {
    SampleFileRecord e{};
    e.channels = k.channels;
    e.bytesPerChannel = k.bytesPerChannel;
    e.aliasSize = k.aliasSize;
    e.dataOffset = k.dataOffset;
    EXPECT_EQ(SampleFileRecordIsValid(e), k.valid)
        << k.channels << " " << k.bytesPerChannel << " " << k.aliasSize << " " << k.dataOffset;
  }
}

}  // namespace
