/*
 * Checks the two parts in which a Table is stored: a 24-byte record, and a separate run of 4-byte
 * floats whose size follows from the length in that record. Decoding goes in that order, since the
 * record yields the stored length needed to size and read the values. The record's own length is
 * brought into 1 to 512, while the stored length is handed back as it was. Decoding clears the
 * values pointer, so the caller attaches a block before encoding the values.
 */
#include "data/codecs/TableCodec.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstring>
#include <vector>

#include "data/codecs/MacRoman.h"
#include "tests/data/HexFixture.h"
#include "tests/data/RecordLayout.h"

namespace {

std::vector<uint8_t> Encode(const TableRecord& t) {
  std::array<uint8_t, kTableRecordSize> out{};
  EncodeTableRecord(t, out);
  return {out.begin(), out.end()};
}

// A good record image with just the length word at 16 replaced. The cast keeps the bit pattern of
// a negative length.
std::vector<uint8_t> WithLength(int32_t length) {
  std::vector<uint8_t> image = ReadHexFixture("table-record.hex", kTableRecordSize);
  PutWord(image, 16, static_cast<uint32_t>(length));
  return image;
}

}  // namespace

TEST(TableCodec, FieldsLieAtTheirOffsetsAndThePointerIsNotWritten) {
  float values[kTableValueCount] = {};
  TableRecord t{};
  // Fifteen characters and a terminating zero fill the 16-byte name exactly.
  SetField(t.name, "ABCDEFGHIJKLMNO");
  t.length = 0x0102;
  t.values = values;
  const std::vector<LayoutField> rows = {
      {"name", 0, {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 0}},
      {"length", 16, Word(0x0102)},
      {"values", 20, PointerBytes()},
  };
  ExpectLayout(Encode(t), rows);
}

TEST(TableCodec, StoredTableAndItsValuesRoundTrip) {
  const std::vector<uint8_t> image = ReadHexFixture("table-record.hex", kTableRecordSize);
  const std::vector<uint8_t> stored = ReadHexFixture("table-values.hex", TableValuesImageSize(3));
  ASSERT_EQ(image.size(), kTableRecordSize);

  float block[kTableValueCount];
  TableRecord t{};
  // A pointer that is already set, and a stored length that can't be right, show that decoding
  // overwrites both.
  t.values = block;
  int32_t storedLength = -7;
  DecodeResult result = DecodeTableRecord(image, t, storedLength);
  ASSERT_TRUE(result.ok());
  EXPECT_FALSE(result.anyClamped());
  EXPECT_EQ(BoundedField(t.name), "Ramp");
  EXPECT_EQ(t.length, 3);
  EXPECT_EQ(storedLength, 3);
  EXPECT_EQ(t.values, nullptr);  // the file's pointer is never used

  ASSERT_EQ(TableValuesImageSize(storedLength), stored.size());
  // The block is filled with 99 so the loop below proves that entries past the stored length are
  // set to 0, not left as they were.
  std::fill(std::begin(block), std::end(block), 99.0f);
  result = DecodeTableValues(stored, storedLength, block);
  ASSERT_TRUE(result.ok());
  EXPECT_FALSE(result.anyClamped());
  EXPECT_EQ(block[0], 0.0f);
  EXPECT_EQ(block[1], 63.5f);
  EXPECT_EQ(block[2], 127.0f);
  for (int i = 3; i < kTableValueCount; ++i) ASSERT_EQ(block[i], 0.0f) << i;

  // Decoding the record has cleared this pointer; without setting it again the values would be
  // encoded as zeros.
  t.values = block;
  std::vector<uint8_t> expected = image;
  std::fill(expected.begin() + 20, expected.begin() + 24, 0);  // pointer slot written as 0
  EXPECT_EQ(Encode(t), expected);

  std::array<uint8_t, kTableValuesMaxImageSize> out{};
  // The return value is the number of bytes written, 12 for three values, and just that much of
  // the larger buffer is compared.
  ASSERT_EQ(EncodeTableValues(t, out), stored.size());
  EXPECT_TRUE(std::equal(stored.begin(), stored.end(), out.begin()));
}

TEST(TableCodec, LengthIsKeptInRangeAndANegativeOneIsDamage) {
  struct Case {
    int32_t stored;
    DecodeStatus status;
    int32_t length;
    bool clamped;
  };
  // The two lengths part ways when the range is exceeded: for 513 the record says 512, but the
  // stored length stays 513, because that many values follow in the file. A length of 0 is raised
  // to 1 and noted. A negative one can't describe a run of values, so it is refused and not
  // clamped.
  const Case cases[] = {
      {-1, DecodeStatus::Damaged, 0, false},
      {INT_MIN, DecodeStatus::Damaged, 0, false},
      {0, DecodeStatus::Ok, 1, true},
      {1, DecodeStatus::Ok, 1, false},
      {512, DecodeStatus::Ok, 512, false},
      {513, DecodeStatus::Ok, 512, true},
      {INT_MAX, DecodeStatus::Ok, 512, true},
  };
  for (const Case& c : cases) {
    TableRecord t{};
    SetField(t.name, "Before");
    t.length = 77;
    int32_t storedLength = 12345;
    const DecodeResult result = DecodeTableRecord(WithLength(c.stored), t, storedLength);
    EXPECT_EQ(result.status, c.status) << c.stored;
    if (c.status == DecodeStatus::Ok) {
      EXPECT_EQ(t.length, c.length) << c.stored;
      EXPECT_EQ(result.WasClamped("length"), c.clamped) << c.stored;
      EXPECT_EQ(storedLength, c.stored) << c.stored;
    } else {
      // After damage the record and the stored length both keep what they held before the call.
      EXPECT_EQ(t.length, 77) << c.stored;
      EXPECT_EQ(BoundedField(t.name), "Before") << c.stored;
      EXPECT_EQ(storedLength, 12345) << c.stored;
    }
  }
}

TEST(TableCodec, ValuesAreClampedAndThoseThatAreNotNumbersBecomeZero) {
  struct Case {
    uint32_t bits;
    float kept;
    bool mended;
  };
  // Finite values are brought to the nearest end of 0 to 127. Values that aren't finite become 0,
  // even positive infinity, which therefore doesn't end up at 127.
  const Case cases[] = {
      {0x00000000, 0.0f, false},    // 0
      {0x42FE0000, 127.0f, false},  // 127
      {0x42FF0000, 127.0f, true},   // 127.5
      {0xC0400000, 0.0f, true},     // -3
      {0x43480000, 127.0f, true},   // 200
      {0x7FC00000, 0.0f, true},     // NaN
      {0x7F800000, 0.0f, true},     // +inf
      {0xFF800000, 0.0f, true},     // -inf
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> image = Word(0x41200000);  // 10, then the case's value
    const std::vector<uint8_t> word = Word(c.bits);
    image.insert(image.end(), word.begin(), word.end());
    float block[kTableValueCount];
    const DecodeResult result = DecodeTableValues(image, 2, block);
    ASSERT_TRUE(result.ok());
    // The valid value in front must come through untouched whatever happens to its neighbour.
    EXPECT_EQ(block[0], 10.0f);
    EXPECT_EQ(block[1], c.kept) << std::hex << c.bits;
    EXPECT_EQ(result.WasClamped("values"), c.mended) << std::hex << c.bits;
  }
}

TEST(TableCodec, ValuesPastTheBlockAreReadButDropped) {
  std::vector<uint8_t> image;
  // The two extra values are 100, which is within range, so they would appear unmended if they
  // wrapped round or landed in the block.
  for (int i = 0; i < 514; ++i) {
    const std::vector<uint8_t> word = Word(i < 512 ? 0x3F800000 : 0x42C80000);  // 1, then 100
    image.insert(image.end(), word.begin(), word.end());
  }
  float block[kTableValueCount] = {};
  // The size counts the surplus values too, 514 x 4 = 2056 bytes, so a reader can step over them
  // to what follows.
  ASSERT_EQ(TableValuesImageSize(514), image.size());
  EXPECT_TRUE(DecodeTableValues(image, 514, block).ok());
  for (float v : block) ASSERT_EQ(v, 1.0f);
}

TEST(TableCodec, ShortImagesAndNegativeLengthsChangeNothing) {
  const std::vector<uint8_t> image = ReadHexFixture("table-record.hex", kTableRecordSize);
  TableRecord t{};
  SetField(t.name, "Kept");
  t.length = 9;
  int32_t storedLength = 5;
  EXPECT_EQ(DecodeTableRecord(std::span(image).first(kTableRecordSize - 1), t, storedLength).status,
            DecodeStatus::ShortImage);
  EXPECT_EQ(BoundedField(t.name), "Kept");
  EXPECT_EQ(t.length, 9);
  EXPECT_EQ(storedLength, 5);

  float block[kTableValueCount];
  std::fill(std::begin(block), std::end(block), 42.0f);
  const std::vector<uint8_t> stored = ReadHexFixture("table-values.hex", TableValuesImageSize(3));
  // Three values need 12 bytes, so 11 is one short. The fill of 42 has to survive this call and
  // the next, including the zeroing of unused entries seen above.
  EXPECT_EQ(DecodeTableValues(std::span(stored).first(11), 3, block).status,
            DecodeStatus::ShortImage);
  EXPECT_EQ(DecodeTableValues(stored, -1, block).status, DecodeStatus::Damaged);
  for (float v : block) ASSERT_EQ(v, 42.0f);
  // A negative length asks for no bytes, so a caller that sizes a read from it doesn't get a huge
  // number.
  EXPECT_EQ(TableValuesImageSize(-1), 0u);
}

TEST(TableCodec, EncodingWritesTheValuesInUseOnly) {
  float block[kTableValueCount] = {};
  block[0] = 5.0f;
  block[1] = 6.0f;
  TableRecord t{};
  t.length = 1;
  t.values = block;
  std::array<uint8_t, kTableValuesMaxImageSize> out{};
  // The length decides what is written: one value, 5.0 as 40 A0 00 00. The 6.0 behind it is left
  // out and the buffer's zeros remain.
  ASSERT_EQ(EncodeTableValues(t, out), 4u);
  EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 8),
            (std::vector<uint8_t>{0x40, 0xA0, 0, 0, 0, 0, 0, 0}));

  t.length = 2;
  t.values = nullptr;  // a Table without values block writes zeros rather than crash
  // Filled with 0xFF so that the zeros checked below must have been written by the encoder.
  out.fill(0xFF);
  ASSERT_EQ(EncodeTableValues(t, out), 8u);
  EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 8), std::vector<uint8_t>(8, 0));
}
