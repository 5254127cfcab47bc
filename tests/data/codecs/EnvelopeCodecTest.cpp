/*
 * Checks the byte layout of an envelope record, the trip from a stored image to a record and back,
 * and how decoding repairs settings and steps that can't be used. The layout test fills a record
 * and encodes it; the others start from the hex fixture, two of them with one word overwritten.
 * Tests that expect derived steps fill the global gEnvelopeTimeTable first, because the repair
 * reads its durations from there. The stored-image test expects the file's own steps, so what the
 * table holds doesn't matter to it.
 */
#include "data/codecs/EnvelopeCodec.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "data/codecs/MacRoman.h"
#include "tests/data/HexFixture.h"
#include "tests/data/RecordLayout.h"

namespace {

// Encodes into a zeroed buffer and returns a vector, which compares directly with a fixture image.
std::vector<uint8_t> Encode(const EnvelopeRecord& e) {
  std::array<uint8_t, kEnvelopeRecordSize> out{};
  EncodeEnvelopeRecord(e, out);
  return {out.begin(), out.end()};
}

// With one duration in all entries, the expected steps don't depend on which entry a setting
// picks. The table is global and isn't restored, so a test that expects derived steps must fill it
// itself.
void FillTimeTable(int32_t entry) {
  for (int32_t& t : gEnvelopeTimeTable) t = entry;
}

}  // namespace

TEST(EnvelopeCodec, FieldsLieAtTheirOffsets) {
  EnvelopeRecord e{};
  // Fifteen characters and the terminator fill the 16-byte field exactly.
  SetField(e.name, "ABCDEFGHIJKLMNO");
  e.attack = 1;
  e.decay = 2;
  e.sustain = 3;
  e.release = 4;
  // These fractions are exact in binary, so the rows below can give their bit patterns: 0.5 is
  // 0x3F000000 and -0.25 is 0xBE800000.
  e.steps[0] = 0.5f;
  e.steps[1] = -0.25f;
  e.steps[2] = -0.125f;
  // Four different bytes in each word reveal a wrong byte order as well as a wrong offset.
  e.durations[0] = 0x01020304;
  e.durations[1] = 0x05060708;
  e.durations[2] = 0x090A0B0C;
  e.sustainLevel = 0.75f;
  // Marks just the two ends of the 64 reserved bytes, 60 to 123; the row between them expects 62
  // zeros.
  e.reserved60[0] = 0x11;
  e.reserved60[63] = 0x22;

  const std::vector<LayoutField> rows = {
      {"name", 0, {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 0}},
      {"attack", 16, Word(1)},
      {"decay", 20, Word(2)},
      {"sustain", 24, Word(3)},
      {"release", 28, Word(4)},
      {"steps[0]", 32, Word(0x3F000000)},
      {"steps[1]", 36, Word(0xBE800000)},
      {"steps[2]", 40, Word(0xBE000000)},
      {"durations[0]", 44, Word(0x01020304)},
      {"durations[1]", 48, Word(0x05060708)},
      {"durations[2]", 52, Word(0x090A0B0C)},
      {"sustainLevel", 56, Word(0x3F400000)},
      {"reserved first", 60, {0x11}},
      {"reserved between", 61, Repeated(62, 0)},
      {"reserved last", 123, {0x22}},
  };
  ExpectLayout(Encode(e), rows);
}

TEST(EnvelopeCodec, StoredImageDecodesAndEncodesUnchanged) {
  const std::vector<uint8_t> image = ReadHexFixture("envelope-record.hex", kEnvelopeRecordSize);
  ASSERT_EQ(image.size(), kEnvelopeRecordSize);

  EnvelopeRecord e{};
  const DecodeResult result = DecodeEnvelopeRecord(image, e);
  ASSERT_TRUE(result.ok());
  EXPECT_FALSE(result.anyClamped());
  EXPECT_EQ(BoundedField(e.name), "Slow Pad");
  EXPECT_EQ(e.attack, 20);
  EXPECT_EQ(e.decay, 42);
  EXPECT_EQ(e.sustain, 75);
  EXPECT_EQ(e.release, 99);
  EXPECT_FLOAT_EQ(e.steps[0], 0.05f);
  EXPECT_FLOAT_EQ(e.steps[1], -0.01f);
  EXPECT_FLOAT_EQ(e.steps[2], -0.002f);
  EXPECT_EQ(e.durations[0], 20);
  EXPECT_EQ(e.durations[1], 100);
  EXPECT_EQ(e.durations[2], 500);
  EXPECT_FLOAT_EQ(e.sustainLevel, 0.75f);

  // Comparing whole images also covers the reserved bytes, which have no checks of their own
  // above.
  EXPECT_EQ(Encode(e), image);
}

TEST(EnvelopeCodec, SettingsOutOfRangeAreClampedAndTheStepsDerivedAgain) {
  struct Case {
    const char* field;
    size_t offset;
    int32_t stored;
    int32_t kept;
    bool clamped;
  };
  // Attack, decay and release are kept within 0 to 99, sustain within 0 to 100. Values on a limit
  // must pass unreported: 99 stays 99, while 100 in attack becomes 99 and is noted.
  const Case cases[] = {
      {"attack", 16, -1, 0, true},       {"attack", 16, 99, 99, false},
      {"attack", 16, 100, 99, true},     {"decay", 20, 150, 99, true},
      {"decay", 20, 0, 0, false},        {"sustain", 24, 100, 100, false},
      {"sustain", 24, 101, 100, true},   {"sustain", 24, -5, 0, true},
      {"release", 28, 0x7FFFFFFF, 99, true}, {"release", 28, INT32_MIN, 0, true},
  };
  // Ten differs from the fixture's first duration of 20, so derived values can be told from stored
  // ones.
  FillTimeTable(10);
  const std::vector<uint8_t> fixture = ReadHexFixture("envelope-record.hex", kEnvelopeRecordSize);
  for (const Case& c : cases) {
    std::vector<uint8_t> image = fixture;
    PutWord(image, c.offset, static_cast<uint32_t>(c.stored));

    EnvelopeRecord e{};
    const DecodeResult result = DecodeEnvelopeRecord(image, e);
    ASSERT_TRUE(result.ok()) << c.field;
    const int32_t got = c.offset == 16 ? e.attack : c.offset == 20 ? e.decay
                       : c.offset == 24 ? e.sustain : e.release;
    EXPECT_EQ(got, c.kept) << c.field << " " << c.stored;
    EXPECT_EQ(result.WasClamped(c.field), c.clamped) << c.field << " " << c.stored;
    // Steps depend on the settings, so mending one setting must also report "steps".
    EXPECT_EQ(result.WasClamped("steps"), c.clamped) << c.field << " " << c.stored;
    // Attack climbs from 0 to 1 over 10 buffers, which gives a step of 1 / 10 = 0.1 in place of
    // the stored 0.05.
    if (c.clamped) {
      // Every entry of the table is 10 buffers.
      EXPECT_FLOAT_EQ(e.steps[0], 0.1f) << c.field;
      EXPECT_EQ(e.durations[0], 10) << c.field;
      // Sustain is a percentage here: 101 is clamped to 100 and gives 1.0, while an untouched 75
      // gives 0.75.
      EXPECT_FLOAT_EQ(e.sustainLevel, e.sustain / 100.0f) << c.field;
    } else {
      EXPECT_FLOAT_EQ(e.steps[0], 0.05f) << c.field;  // carried from the file
    }
  }
}

TEST(EnvelopeCodec, StepsThatAreNotNumbersAreDerivedAgain) {
  FillTimeTable(4);
  // The three steps and, at 56, sustainLevel; a bad value in any one of them has the whole group
  // derived again under the name "steps".
  const size_t offsets[] = {32, 36, 40, 56};
  const uint32_t bad[] = {0x7FC00000, 0x7F800000, 0xFF800000};  // NaN, +inf, -inf
  for (size_t offset : offsets) {
    for (uint32_t bits : bad) {
      std::vector<uint8_t> image = ReadHexFixture("envelope-record.hex", kEnvelopeRecordSize);
      PutWord(image, offset, bits);
      EnvelopeRecord e{};
      const DecodeResult result = DecodeEnvelopeRecord(image, e);
      ASSERT_TRUE(result.ok());
      EXPECT_TRUE(result.WasClamped("steps")) << offset;
      // attack 20, decay 42, sustain 75, release 99 over entries of 4 buffers
      EXPECT_FLOAT_EQ(e.steps[0], 0.25f) << offset;
      // Decay falls from 1 to the sustain level: (0.75 - 1) / 4 = -0.0625.
      EXPECT_FLOAT_EQ(e.steps[1], -0.0625f) << offset;
      EXPECT_FLOAT_EQ(e.steps[2], -(0.00001f + 0.75f) / 4.0f) << offset;
      EXPECT_FLOAT_EQ(e.sustainLevel, 0.75f) << offset;
      // The fixture stores 500 here, so 4 shows that the durations are replaced together with the
      // steps.
      EXPECT_EQ(e.durations[2], 4) << offset;
    }
  }
}

TEST(EnvelopeCodec, ShortImageChangesNothing) {
  const std::vector<uint8_t> image = ReadHexFixture("envelope-record.hex", kEnvelopeRecordSize);
  EnvelopeRecord e{};
  // A nonzero pattern makes any write visible, even one that stores zeros.
  std::memset(&e, 0x5C, sizeof e);
  EnvelopeRecord before;
  std::memcpy(&before, &e, sizeof e);
  const DecodeResult result =
      DecodeEnvelopeRecord(std::span(image).first(kEnvelopeRecordSize - 1), e);
  EXPECT_EQ(result.status, DecodeStatus::ShortImage);
  EXPECT_EQ(std::memcmp(&e, &before, sizeof e), 0);
}
