/*
 * Checks the 52-byte image of a SnapSetRecord: 4 reserved bytes, a 16-byte name and four corners
 * of 8 bytes, each an index followed by a pointer slot. Records are encoded against a listed
 * layout, and a stored image is decoded, altered and encoded again. Decoding keeps the index of a
 * corner and drops its stored pointer, so whoever uses the record has to find the snapshot from
 * the index.
 */
#include "data/codecs/SnapSetCodec.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "data/records/MidiSnapshotRecord.h"
#include "tests/data/HexFixture.h"
#include "tests/data/RecordLayout.h"

namespace {

// A Snap Set as a file holds it, a foreign address in every corner.
const std::vector<uint8_t>& Fixture() {
  static const std::vector<uint8_t> image = ReadHexFixture("snap-set-record.hex", kSnapSetRecordSize);
  return image;
}

std::array<uint8_t, kSnapSetRecordSize> Encode(const SnapSetRecord& s) {
  std::array<uint8_t, kSnapSetRecordSize> image;
  // Marks bytes the encoder fails to write.
  image.fill(0xCC);
  EncodeSnapSetRecord(s, image);
  return image;
}

TEST(SnapSetCodec, FieldsAndCornersLandAtTheirOffsets) {
  MidiSnapshotRecord snapshot{};
  SnapSetRecord s{};
  std::memset(s.reserved0, 0x5A, sizeof s.reserved0);
  std::memset(s.name, 'Q', sizeof s.name);
  for (int i = 0; i < 4; ++i) {
    // Corner i has its index at 20 + 8 i and its pointer at 24 + 8 i. The indexes differ, so
    // swapped corners show; the pointers can share one snapshot because an address isn't written
    // out.
    s.corners[i].snapshotIndex = 0x21 + i;
    s.corners[i].snapshot = &snapshot;
  }
  const LayoutField layout[] = {
      {"reserved", 0, Word(0x5A5A5A5A)},
      {"name", 4, Repeated(16, 'Q')},
      {"corner A index", 20, Word(0x21)},
      {"corner A snapshot", 24, PointerBytes()},
      {"corner B index", 28, Word(0x22)},
      {"corner B snapshot", 32, PointerBytes()},
      {"corner C index", 36, Word(0x23)},
      {"corner C snapshot", 40, PointerBytes()},
      {"corner D index", 44, Word(0x24)},
      {"corner D snapshot", 48, PointerBytes()},
  };
  ExpectLayout(Encode(s), layout);
}

TEST(SnapSetCodec, FileWithForeignAddressesKeepsReservedBytesAndUsesNoPointer) {
  SnapSetRecord s{};
  const DecodeResult result = DecodeSnapSetRecord(Fixture(), s);
  ASSERT_TRUE(result.ok());
  EXPECT_FALSE(result.anyClamped());
  EXPECT_EQ(std::string_view(s.name), "Snap Set 7");
  // Includes both ends of the accepted range, 0 and 127, neither of which may be noted as clamped.
  const int32_t indexes[] = {3, 0, 127, 1};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(s.corners[i].snapshotIndex, indexes[i]) << i;
    EXPECT_EQ(s.corners[i].snapshot, nullptr) << i;
  }
  std::vector<uint8_t> expected = Fixture();
  for (size_t at : {24, 32, 40, 48}) PutWord(expected, at, 0);
  const auto again = Encode(s);
  EXPECT_EQ(std::vector<uint8_t>(again.begin(), again.end()), expected);
}

TEST(SnapSetCodec, CornerNoLibraryCanHoldComesBackPastEveryLibrary) {
  // An index out of range becomes 128, one past the last valid 127, and not the nearest valid one,
  // so a bad reference doesn't turn into a real snapshot. A stored 128 keeps its value but is
  // still noted.
  const struct { uint32_t stored; int32_t expected; bool noted; } cases[] = {
      {127, 127, false},
      {128, 128, true},
      {0xFFFFFFFF, 128, true},
      {0x80000000, 128, true},
  };
  for (const auto& k : cases) {
    for (int corner = 0; corner < 4; ++corner) {
      std::vector<uint8_t> image = Fixture();
      // One corner is changed at a time, at 20, 28, 36 or 44. The note carries the shared name
      // corners and doesn't tell which one it was.
      PutWord(image, 20 + 8 * corner, k.stored);
      SnapSetRecord s{};
      const DecodeResult result = DecodeSnapSetRecord(image, s);
      ASSERT_TRUE(result.ok());
      EXPECT_EQ(s.corners[corner].snapshotIndex, k.expected) << corner << " " << k.stored;
      EXPECT_EQ(result.WasClamped("corners"), k.noted) << corner << " " << k.stored;
    }
  }
}

TEST(SnapSetCodec, ShortImageChangesNothing) {
  SnapSetRecord s{};
  ASSERT_TRUE(DecodeSnapSetRecord(Fixture(), s).ok());
  // Taken as bytes before the failing call, so one comparison covers the indexes, name and
  // reserved bytes.
  const auto before = Encode(s);
  const std::vector<uint8_t> zeros(kSnapSetRecordSize - 1, 0);
  EXPECT_EQ(DecodeSnapSetRecord(zeros, s).status, DecodeStatus::ShortImage);
  EXPECT_EQ(Encode(s), before);
}

}  // namespace
