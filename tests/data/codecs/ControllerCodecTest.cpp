/*
 * Checks that a controller record and its file image turn into each other field by field. One test
 * fills a record by hand and compares each offset; the others decode a stored fixture, mostly
 * after spoiling one word of a copy. Addresses in a file mean nothing to the reader, so decoding
 * leaves the pointers null and keeps a presence flag for six of the slots, which encoding writes
 * as 1. The table of marker slots ties each offset to its flag and drives both directions of that
 * check.
 */
#include "data/codecs/ControllerCodec.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "data/records/TableRecord.h"
#include "tests/data/HexFixture.h"
#include "tests/data/RecordLayout.h"

namespace {

// A modulator as a file holds it, with the address bits of a foreign machine in every slot.
const std::vector<uint8_t>& Fixture() {
  // Read once and shared by the tests, so a test that wants to spoil bytes must work on a copy.
  static const std::vector<uint8_t> image = ReadHexFixture("controller-record.hex", kControllerRecordSize);
  return image;
}

// The member pointer lets one loop check the bytes at an offset and the flag that belongs to them.
struct MarkerSlot {
  size_t offset;
  bool ControllerRecord::*present;
};
// The wave table slot at 104 is not listed: it has no flag here and is written as 0 after a
// decode.
const MarkerSlot kMarkerSlots[] = {
    {40, &ControllerRecord::steppedTablePresent},
    {56, &ControllerRecord::rateCurvePresent},
    {60, &ControllerRecord::amountInputPresent},
    {76, &ControllerRecord::rateInputPresent},
    {84, &ControllerRecord::tableSelectCurvePresent},
    {92, &ControllerRecord::tableSelectInputPresent},
};

std::array<uint8_t, kControllerRecordSize> Encode(const ControllerRecord& c) {
  std::array<uint8_t, kControllerRecordSize> image;
  // A byte the encoder fails to write stays 0xCC and breaks the comparison, where a zero fill
  // could hide it.
  image.fill(0xCC);
  EncodeControllerRecord(c, image);
  return image;
}

TEST(ControllerCodec, FieldsLandAtTheirOffsets) {
  TableRecord table{};
  float values[4]{};
  ControllerRecord input{};
  ControllerRecord c{};
  // Fills the whole name without a terminator, so encoding must copy all 16 bytes and not stop or
  // pad.
  std::memset(c.name, 'N', sizeof c.name);
  c.id = -2;
  c.kind = 1;
  c.source = 0x83;
  c.waveform = 6;
  c.rate = 0.25f;
  // The numbers from 0x11 to 0x1B are all different, so two fields written in each other's place
  // cannot pass.
  c.steppedTableNumber = 0x11;
  c.steppedTable = &table;
  c.phase = 0.5f;
  c.step = 0x12;
  c.savedStep = 0x13;
  c.rateCurve = values;
  // The flag alone must give the marker, as the pointer alone does for steppedTable, rateCurve and
  // rateInput. The two tableSelect slots have neither and stay 0.
  c.amountInputPresent = true;  // read from a file, not yet relinked
  c.amountCurveTable = 0x14;
  c.amountInputNumber = 0x15;
  c.rateCurveTable = 0x16;
  c.rateInput = &input;
  c.rateInputNumber = 0x17;
  c.tableSelectCurveTable = 0x18;
  c.tableSelectInputNumber = 0x19;
  c.waveTableNumber = 0x1A;
  c.waveTable = &table;
  c.oneShot = 0x1B;
  c.amount = 2.0f;
  c.startPhase = -1.0f;

  const LayoutField layout[] = {
      {"name", 0, Repeated(16, 'N')},
      {"id", 16, Word(0xFFFFFFFE)},
      {"kind", 20, Word(1)},
      {"source", 24, Word(0x83)},
      {"waveform", 28, Word(6)},
      {"rate", 32, Word(0x3E800000)},
      {"steppedTableNumber", 36, Word(0x11)},
      {"steppedTable", 40, MarkerBytes()},
      {"phase", 44, Word(0x3F000000)},
      {"step", 48, Word(0x12)},
      {"savedStep", 52, Word(0x13)},
      {"rateCurve", 56, MarkerBytes()},
      {"amountInput", 60, MarkerBytes()},
      {"amountCurveTable", 64, Word(0x14)},
      {"amountInputNumber", 68, Word(0x15)},
      {"rateCurveTable", 72, Word(0x16)},
      {"rateInput", 76, MarkerBytes()},
      {"rateInputNumber", 80, Word(0x17)},
      {"tableSelectCurve", 84, Word(0)},
      {"tableSelectCurveTable", 88, Word(0x18)},
      {"tableSelectInput", 92, Word(0)},
      {"tableSelectInputNumber", 96, Word(0x19)},
      {"waveTableNumber", 100, Word(0x1A)},
      {"waveTable", 104, PointerBytes()},
      {"oneShot", 108, Word(0x1B)},
      {"amount", 112, Word(0x40000000)},
      {"startPhase", 116, Word(0xBF800000)},
  };
  ExpectLayout(Encode(c), layout);
}

TEST(ControllerCodec, FileWithForeignAddressesDecodesToMarkersAndNoPointers) {
  ControllerRecord c{};
  const DecodeResult result = DecodeControllerRecord(Fixture(), c);
  ASSERT_TRUE(result.ok());
  // Dropping foreign addresses is normal decoding and is not reported as a mended field.
  EXPECT_FALSE(result.anyClamped());

  EXPECT_EQ(std::string_view(c.name), "LFO One");
  EXPECT_EQ(c.id, -32767);
  EXPECT_EQ(c.kind, 1);
  EXPECT_EQ(c.source, 131);
  EXPECT_EQ(c.waveform, 6);
  EXPECT_EQ(c.rate, 0.25f);
  EXPECT_EQ(c.savedStep, -1);
  EXPECT_EQ(c.amountCurveTable, -2);
  EXPECT_EQ(c.startPhase, 0.75f);
  EXPECT_EQ(c.steppedTable, nullptr);
  EXPECT_EQ(c.rateCurve, nullptr);
  EXPECT_EQ(c.amountInput, nullptr);
  EXPECT_EQ(c.rateInput, nullptr);
  EXPECT_EQ(c.tableSelectCurve, nullptr);
  EXPECT_EQ(c.tableSelectInput, nullptr);
  EXPECT_EQ(c.waveTable, nullptr);
  for (const MarkerSlot& slot : kMarkerSlots) EXPECT_TRUE(c.*slot.present) << slot.offset;

  std::vector<uint8_t> expected = Fixture();
  // Whatever address the file held, re-encoding reduces it to 1; the rest of the image must come
  // back unchanged.
  for (const MarkerSlot& slot : kMarkerSlots) PutWord(expected, slot.offset, 1);
  PutWord(expected, 104, 0);
  const auto again = Encode(c);
  EXPECT_EQ(std::vector<uint8_t>(again.begin(), again.end()), expected);
}

TEST(ControllerCodec, EmptyMarkerSlotStaysEmpty) {
  for (const MarkerSlot& slot : kMarkerSlots) {
    std::vector<uint8_t> image = Fixture();
    PutWord(image, slot.offset, 0);
    ControllerRecord c{};
    ASSERT_TRUE(DecodeControllerRecord(image, c).ok());
    // One slot is cleared at a time and all the flags are looked at, so a flag read from a
    // neighbour's offset is caught.
    for (const MarkerSlot& other : kMarkerSlots)
      EXPECT_EQ(c.*other.present, other.offset != slot.offset) << slot.offset << " " << other.offset;
    EXPECT_EQ(ReadWord(Encode(c), slot.offset, 4), 0u) << slot.offset;
  }
}

TEST(ControllerCodec, OutOfRangeFieldsAreMendedAndNamed) {
  struct Case {
    const char* field;
    size_t offset;
    uint32_t stored;
    int32_t ControllerRecord::*member;
    int32_t expected;
    bool noted;
  };
  // Two kinds of mending appear. A bad kind, source or waveform is replaced by a fixed value (0, 2
  // and 1), and waveform 5 is bad although 4 and the fixture's 6 are good. The steps move to the
  // nearer end of -1..511 instead: 512 becomes 511, and 0xFFFFFFFE, which is -2, becomes -1.
  const Case cases[] = {
      {"kind", 20, 1, &ControllerRecord::kind, 1, false},
      {"kind", 20, 2, &ControllerRecord::kind, 0, true},
      {"kind", 20, 0xFFFFFFFF, &ControllerRecord::kind, 0, true},
      {"source", 24, 0, &ControllerRecord::source, 0, false},
      {"source", 24, 135, &ControllerRecord::source, 135, false},
      {"source", 24, 136, &ControllerRecord::source, 2, true},
      {"source", 24, 0xFFFFFFFF, &ControllerRecord::source, 2, true},
      {"waveform", 28, 4, &ControllerRecord::waveform, 4, false},
      {"waveform", 28, 5, &ControllerRecord::waveform, 1, true},
      {"waveform", 28, 0, &ControllerRecord::waveform, 1, true},
      {"waveform", 28, 7, &ControllerRecord::waveform, 1, true},
      {"step", 48, 511, &ControllerRecord::step, 511, false},
      {"step", 48, 512, &ControllerRecord::step, 511, true},
      {"step", 48, 0xFFFFFFFE, &ControllerRecord::step, -1, true},
      {"savedStep", 52, 0x80000000, &ControllerRecord::savedStep, -1, true},
      {"savedStep", 52, 1000, &ControllerRecord::savedStep, 511, true},
  };
  for (const Case& k : cases) {
    std::vector<uint8_t> image = Fixture();
    PutWord(image, k.offset, k.stored);
    ControllerRecord c{};
    const DecodeResult result = DecodeControllerRecord(image, c);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(c.*k.member, k.expected) << k.field << " " << k.stored;
    EXPECT_EQ(result.WasClamped(k.field), k.noted) << k.field << " " << k.stored;
    // The fixture itself needs no mending, so the count is exactly the one spoiled word, or zero.
    EXPECT_EQ(result.clampCount, k.noted ? 1 : 0) << k.field << " " << k.stored;
  }
}

TEST(ControllerCodec, NonFiniteFloatsTakeTheNewControllerValues) {
  struct Case {
    const char* field;
    size_t offset;
    uint32_t stored;
    float ControllerRecord::*member;
    float expected;
    bool noted;
  };
  // Only NaN and the infinities are replaced, rate by 0.5 and the others by 0. Large finite values
  // stay: 200.0 for rate and 100.0 for startPhase are neither changed nor noted.
  const Case cases[] = {
      {"rate", 32, 0x7FC00000, &ControllerRecord::rate, 0.5f, true},   // NaN
      {"rate", 32, 0x7F800000, &ControllerRecord::rate, 0.5f, true},   // +infinity
      {"rate", 32, 0x43480000, &ControllerRecord::rate, 200.0f, false},
      {"phase", 44, 0xFF800000, &ControllerRecord::phase, 0.0f, true},  // -infinity
      {"amount", 112, 0x7FC00000, &ControllerRecord::amount, 0.0f, true},
      {"startPhase", 116, 0x7F800000, &ControllerRecord::startPhase, 0.0f, true},
      {"startPhase", 116, 0x42C80000, &ControllerRecord::startPhase, 100.0f, false},
  };
  for (const Case& k : cases) {
    std::vector<uint8_t> image = Fixture();
    PutWord(image, k.offset, k.stored);
    ControllerRecord c{};
    const DecodeResult result = DecodeControllerRecord(image, c);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(c.*k.member, k.expected) << k.field << " " << std::hex << k.stored;
    EXPECT_EQ(result.WasClamped(k.field), k.noted) << k.field << " " << std::hex << k.stored;
  }
}

TEST(ControllerCodec, ShortImageChangesNothing) {
  ControllerRecord c{};
  ASSERT_TRUE(DecodeControllerRecord(Fixture(), c).ok());
  const auto before = Encode(c);
  // All zeros, unlike the record already decoded, so even a partial decode of the short image
  // would change something.
  const std::vector<uint8_t> other(kControllerRecordSize, 0);
  const DecodeResult result =
      DecodeControllerRecord(std::span(other).first(kControllerRecordSize - 1), c);
  EXPECT_EQ(result.status, DecodeStatus::ShortImage);
  EXPECT_EQ(Encode(c), before);
  // Checked directly because the encoded marker looks the same whether it came from the flag or
  // from a pointer.
  EXPECT_TRUE(c.rateInputPresent);
}

}  // namespace
