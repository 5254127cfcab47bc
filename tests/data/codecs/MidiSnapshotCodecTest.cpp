/*
 * Checks the image of a MIDI snapshot: a 24-byte head followed by 128 rows of 128 one-byte cells.
 * The layout tests build records and look at the encoded bytes, and the others decode a fixture
 * whose cells are filled with a computed pattern. Together they fix the order of rows and columns,
 * the unchanged return of a stored image and the refusal of a short one.
 */
#include "data/codecs/MidiSnapshotCodec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "tests/data/HexFixture.h"
#include "tests/data/RecordLayout.h"

namespace {

using Image = std::vector<uint8_t>;

Image Encode(const MidiSnapshotRecord& s) {
  // The fill makes bytes that the encoder fails to write differ from the expected image.
  Image image(kMidiSnapshotRecordSize, 0xCC);
  EncodeMidiSnapshotRecord(s, std::span<uint8_t, kMidiSnapshotRecordSize>(image.data(), image.size()));
  return image;
}

// A stored snapshot with a used mark, garbage in the reserved bytes and a cell pattern that
// differs from row to row and from column to column.
Image Fixture() {
  Image image = ReadHexFixture("midi-snapshot-record.hex", kMidiSnapshotRecordSize);
  // Values wrap at 256, so the last cell, 127 x 3 + 127 x 5 + 1 = 1017, holds 249. Unequal factors
  // expose swapped indexes: cell [2][1] is 12 but [1][2] is 14.
  for (int row = 0; row < 128; ++row)
    for (int column = 0; column < 128; ++column)
      image[24 + 128 * static_cast<size_t>(row) + static_cast<size_t>(column)] =
          static_cast<uint8_t>(row * 3 + column * 5 + 1);
  return image;
}

TEST(MidiSnapshotCodec, FieldsLandAtTheirOffsets) {
  // The record holds over 16 KB, so it lives on the heap; make_unique also zeroes it.
  auto s = std::make_unique<MidiSnapshotRecord>();
  s->inSnapSet = 1;
  std::memset(s->reserved1, 0x5A, sizeof s->reserved1);
  s->id = -4;
  std::memset(s->name, 'S', sizeof s->name);
  std::memset(s->cells, 0x77, sizeof s->cells);
  // The flag takes one byte and the reserved part three, so id starts at 4.
  const LayoutField layout[] = {
      {"inSnapSet", 0, Word(1, 1)},
      {"reserved", 1, Word(0x5A5A5A, 3)},
      {"id", 4, Word(0xFFFFFFFC)},
      {"name", 8, Repeated(16, 'S')},
      {"cells", 24, Repeated(16384, 0x77)},
  };
  ExpectLayout(Encode(*s), layout);
}

TEST(MidiSnapshotCodec, CellsAreRowsOfStatusAndColumnsOfFirstDataByte) {
  struct Cell { int row; int column; uint8_t value; size_t offset; };
  // The row is the status byte less 0x80, so note-on for channel 1, 0x90, is row 0x10. The offset
  // is 24 + 128 x row + column, which puts the last cell at 24 + 16383 = 16407.
  const Cell cells[] = {
      {0x00, 0, 1, 24},                     // note-off, channel 1, key 0
      {0x00, 127, 2, 151},
      {0x01, 0, 3, 152},                    // note-off, channel 2
      {0x10, 60, 4, 24 + 16 * 128 + 60},    // note-on, channel 1, key 60
      {0x30, 7, 5, 24 + 48 * 128 + 7},      // controller 7, channel 1
      {0x40, 0, 6, 24 + 64 * 128},          // program, channel 1
      {0x6F, 64, 7, 24 + 111 * 128 + 64},   // pitch bend, channel 16
      {0x7F, 127, 8, 16407},
  };
  auto s = std::make_unique<MidiSnapshotRecord>();
  for (const Cell& c : cells) s->cells[c.row][c.column] = c.value;
  const Image image = Encode(*s);
  // Everything but the listed cells must be zero, so a stray write anywhere fails the test.
  Image expected(kMidiSnapshotRecordSize, 0);
  for (const Cell& c : cells) expected[c.offset] = c.value;
  EXPECT_EQ(image, expected);
}

TEST(MidiSnapshotCodec, StoredSnapshotComesBackByteForByte) {
  const Image fixture = Fixture();
  ASSERT_EQ(fixture.size(), kMidiSnapshotRecordSize);
  auto s = std::make_unique<MidiSnapshotRecord>();
  const DecodeResult result = DecodeMidiSnapshotRecord(fixture, *s);
  ASSERT_TRUE(result.ok());
  EXPECT_FALSE(result.anyClamped());
  EXPECT_EQ(s->inSnapSet, 1);
  // The id is signed, so the stored word 0xFFFFBEEF reads as a negative number.
  EXPECT_EQ(s->id, static_cast<int32_t>(0xFFFFBEEF));
  EXPECT_EQ(std::string_view(s->name), "Lead Snap");
  EXPECT_EQ(s->cells[0][0], 1);
  EXPECT_EQ(s->cells[2][1], 12);  // 2 x 3 + 1 x 5 + 1
  EXPECT_EQ(Encode(*s), fixture);
}

TEST(MidiSnapshotCodec, ShortImageChangesNothing) {
  const Image fixture = Fixture();
  auto s = std::make_unique<MidiSnapshotRecord>();
  ASSERT_TRUE(DecodeMidiSnapshotRecord(fixture, *s).ok());
  // One byte too few, and all zeros, so a partial decode would alter the loaded record.
  const Image zeros(kMidiSnapshotRecordSize - 1, 0);
  EXPECT_EQ(DecodeMidiSnapshotRecord(zeros, *s).status, DecodeStatus::ShortImage);
  EXPECT_EQ(Encode(*s), fixture);
}

}  // namespace
