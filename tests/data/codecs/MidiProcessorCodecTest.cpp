/*
 * Checks how a MIDI processor record is laid out in its image and how decoding treats stored
 * pointers, values out of range, bad floats and short input. Encoding writes integer fields as
 * they stand, while decoding applies the limits and reports each mended field by name. The repair
 * tests copy the shared fixture, overwrite one word at a known offset and decode the copy, so a
 * result can be traced to that word. Decoded Table pointers are null, and the numbers beside them
 * are separate fields.
 */
#include "data/codecs/MidiProcessorCodec.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "data/records/TableRecord.h"
#include "tests/data/HexFixture.h"
#include "tests/data/RecordLayout.h"

namespace {

// A controller-side processor as a file holds it, foreign addresses in both Table slots.
const std::vector<uint8_t>& Fixture() {
  // Read once, on first use, and shared by reference; tests that alter the image work on a copy.
  static const std::vector<uint8_t> image = ReadHexFixture("midi-processor-record.hex", kMidiProcessorRecordSize);
  return image;
}

std::array<uint8_t, kMidiProcessorRecordSize> Encode(const MidiProcessorRecord& p) {
  std::array<uint8_t, kMidiProcessorRecordSize> image;
  // A nonzero fill exposes bytes the encoder skips: they would stay 0xCC where the layout or the
  // fixture expects something else.
  image.fill(0xCC);
  EncodeMidiProcessorRecord(p, image);
  return image;
}

// Checked on its own because the other tests write at fixed offsets and need an image of full
// length.
TEST(MidiProcessorCodec, FixtureIsARecordImage) { ASSERT_EQ(Fixture().size(), kMidiProcessorRecordSize); }

TEST(MidiProcessorCodec, FieldsLandAtTheirOffsets) {
  TableRecord table{};
  MidiProcessorRecord p{};
  // Fills all 16 bytes with no terminator, so the encoder must copy the field by size and not as a
  // string.
  std::memset(p.name, 'M', sizeof p.name);
  // Negative, to check that the sign is carried: -3 is stored as 0xFFFFFFFD.
  p.id = -3;
  // From here each integer has its own value, from 0x101 to 0x11F, so two swapped fields show up.
  // Many lie outside what decoding accepts, such as 0x102 for a channel limited to 15, which also
  // shows that encoding doesn't clamp.
  p.enabled = 0x101;
  p.noteInChannel = 0x102;
  p.nextKey = 0x103;
  p.previousKey = 0x104;
  p.noteOutChannel = 0x105;
  p.noteOutKind = 0x106;
  p.noteOutData1 = 0x107;
  p.noteOutChoice = 0x108;
  p.noteTableNumber = 0x109;
  // A real address, so the layout row tests what is written for a pointer that isn't null.
  p.noteTable = &table;
  p.stepPosition = 0x10A;
  p.wrap = 0x10B;
  p.noteTriggers = 0x10C;
  p.lastPressure = 0x10D;
  p.side = 0x10E;
  p.controlInChannel = 0x10F;
  p.controlOutChannel = 0x110;
  p.controlInKind = 0x111;
  p.controlInData1 = 0x112;
  p.controlInChoice = 0x113;
  p.mode = 0x114;
  p.passInput = 0x115;
  p.threshold = 0x116;
  p.noteSounding = 0x117;
  p.controlOutKind = 0x118;
  p.controlOutData1 = 0x119;
  p.controlOutChoice = 0x11A;
  p.controlTableNumber = 0x11B;
  p.controlTable = &table;
  p.autoStepDirection = 0x11C;
  p.autoStepCount = 0x11D;
  p.autoStepDelay = 0x11E;
  // Floats with exact bit patterns: 0.5 is 0x3F000000, 0.25 is 0x3E800000 and -2 is 0xC0000000.
  p.holdTime = 0.5f;
  p.holdTimer = 0.25f;
  p.decayTimer = -2.0f;
  p.lastValue = 0x11F;
  p.activity = 12.0f;
  // The reserved block covers bytes 168 to 323, 156 in all.
  std::memset(p.reserved168, 0x5A, sizeof p.reserved168);

  const LayoutField layout[] = {
      {"name", 0, Repeated(16, 'M')},
      {"id", 16, Word(0xFFFFFFFD)},
      {"enabled", 20, Word(0x101)},
      {"noteInChannel", 24, Word(0x102)},
      {"nextKey", 28, Word(0x103)},
      {"previousKey", 32, Word(0x104)},
      {"noteOutChannel", 36, Word(0x105)},
      {"noteOutKind", 40, Word(0x106)},
      {"noteOutData1", 44, Word(0x107)},
      {"noteOutChoice", 48, Word(0x108)},
      {"noteTableNumber", 52, Word(0x109)},
      {"noteTable", 56, PointerBytes()},
      {"stepPosition", 60, Word(0x10A)},
      {"wrap", 64, Word(0x10B)},
      {"noteTriggers", 68, Word(0x10C)},
      {"lastPressure", 72, Word(0x10D)},
      {"side", 76, Word(0x10E)},
      {"controlInChannel", 80, Word(0x10F)},
      {"controlOutChannel", 84, Word(0x110)},
      {"controlInKind", 88, Word(0x111)},
      {"controlInData1", 92, Word(0x112)},
      {"controlInChoice", 96, Word(0x113)},
      {"mode", 100, Word(0x114)},
      {"passInput", 104, Word(0x115)},
      {"threshold", 108, Word(0x116)},
      {"noteSounding", 112, Word(0x117)},
      {"controlOutKind", 116, Word(0x118)},
      {"controlOutData1", 120, Word(0x119)},
      {"controlOutChoice", 124, Word(0x11A)},
      {"controlTableNumber", 128, Word(0x11B)},
      {"controlTable", 132, PointerBytes()},
      {"autoStepDirection", 136, Word(0x11C)},
      {"autoStepCount", 140, Word(0x11D)},
      {"autoStepDelay", 144, Word(0x11E)},
      {"holdTime", 148, Word(0x3F000000)},
      {"holdTimer", 152, Word(0x3E800000)},
      {"decayTimer", 156, Word(0xC0000000)},
      {"lastValue", 160, Word(0x11F)},
      {"activity", 164, Word(0x41400000)},
      {"reserved", 168, Repeated(156, 0x5A)},
  };
  ExpectLayout(Encode(p), layout);
}

TEST(MidiProcessorCodec, FileWithForeignAddressesKeepsReservedBytesAndUsesNoPointer) {
  MidiProcessorRecord p{};
  const DecodeResult result = DecodeMidiProcessorRecord(Fixture(), p);
  ASSERT_TRUE(result.ok());
  // The fixture must lie within the limits, because the repair tests below count one clamp for one
  // altered word.
  EXPECT_FALSE(result.anyClamped());
  EXPECT_EQ(std::string_view(p.name), "Arp Step");
  EXPECT_EQ(p.id, 0x1234);
  EXPECT_EQ(p.noteOutKind, 0xE0);
  EXPECT_EQ(p.controlOutChoice, 189);
  EXPECT_EQ(p.autoStepDelay, 1000);
  EXPECT_EQ(p.holdTime, 0.5f);
  EXPECT_EQ(p.activity, 12.0f);
  // Addresses in a file mean nothing to the process that loads it, so both slots decode to null.
  EXPECT_EQ(p.noteTable, nullptr);
  EXPECT_EQ(p.controlTable, nullptr);

  // Encoding must give back the fixture with just the two Table slots, at 56 and 132, set to zero.
  // The comparison covers the reserved bytes as well.
  std::vector<uint8_t> expected = Fixture();
  PutWord(expected, 56, 0);
  PutWord(expected, 132, 0);
  const auto again = Encode(p);
  EXPECT_EQ(std::vector<uint8_t>(again.begin(), again.end()), expected);
}

TEST(MidiProcessorCodec, OutOfRangeFieldsAreMendedAndNamed) {
  struct Case {
    const char* field;
    size_t offset;
    uint32_t stored;
    // A pointer to member lets one loop read whichever field the row names.
    int32_t MidiProcessorRecord::*member;
    int32_t expected;
    // Whether decoding must report the field; rows with false hold values that must pass
    // unchanged.
    bool noted;
  };
  using R = MidiProcessorRecord;
  // Stored words are unsigned, so negative inputs appear in two's complement: 0xFFFFFFFB is -5 and
  // 0xFFFFFF9C is -100. Numeric ranges clamp to the nearer end, as 300 becomes 127, whereas kinds,
  // choices, side, mode and direction fall back to a fixed default, as mode 3 becomes 1 and not 2.
  const Case cases[] = {
      // Channels stay 0..15.
      {"noteInChannel", 24, 15, &R::noteInChannel, 15, false},
      {"noteInChannel", 24, 16, &R::noteInChannel, 15, true},
      {"noteInChannel", 24, 0xFFFFFFFF, &R::noteInChannel, 0, true},
      {"noteOutChannel", 36, 99, &R::noteOutChannel, 15, true},
      {"controlInChannel", 80, 0xFFFFFFFB, &R::controlInChannel, 0, true},
      {"controlOutChannel", 84, 16, &R::controlOutChannel, 15, true},
      // Data bytes stay -1..127.
      {"nextKey", 28, 0xFFFFFFFF, &R::nextKey, -1, false},
      {"nextKey", 28, 128, &R::nextKey, 127, true},
      {"previousKey", 32, 0xFFFFFFFE, &R::previousKey, -1, true},
      {"noteOutData1", 44, 300, &R::noteOutData1, 127, true},
      {"lastPressure", 72, 0xFFFFFFF9, &R::lastPressure, -1, true},
      {"controlInData1", 92, 128, &R::controlInData1, 127, true},
      {"threshold", 108, 1000, &R::threshold, 127, true},
      {"controlOutData1", 120, 0xFFFFFF9C, &R::controlOutData1, -1, true},
      // Kinds out of their sets take the new processor's kind.
      {"noteOutKind", 40, 0x90, &R::noteOutKind, 0x90, false},
      {"noteOutKind", 40, 0xC0, &R::noteOutKind, 0xC0, false},
      {"noteOutKind", 40, 0x80, &R::noteOutKind, 0xB0, true},
      {"noteOutKind", 40, 0xF0, &R::noteOutKind, 0xB0, true},
      {"noteOutKind", 40, 0xB1, &R::noteOutKind, 0xB0, true},
      {"controlInKind", 88, 0xE0, &R::controlInKind, 0xE0, false},
      {"controlInKind", 88, 0x90, &R::controlInKind, 0xB0, true},
      {"controlInKind", 88, 0xA0, &R::controlInKind, 0xB0, true},
      {"controlOutKind", 116, 0xD0, &R::controlOutKind, 0xD0, false},
      {"controlOutKind", 116, 0xC0, &R::controlOutKind, 0x90, true},
      {"controlOutKind", 116, 0, &R::controlOutKind, 0x90, true},
      // Editor choices outside their menus take the new processor's choice.
      {"noteOutChoice", 48, 134, &R::noteOutChoice, 134, false},
      {"noteOutChoice", 48, 0, &R::noteOutChoice, 2, true},
      {"noteOutChoice", 48, 135, &R::noteOutChoice, 2, true},
      {"controlInChoice", 96, 133, &R::controlInChoice, 2, true},
      {"controlOutChoice", 124, 0, &R::controlOutChoice, 0, false},  // older files: the load fills it
      {"controlOutChoice", 124, 387, &R::controlOutChoice, 61, true},
      {"controlOutChoice", 124, 0xFFFFFFFF, &R::controlOutChoice, 61, true},
      // Side, mode and step direction.
      {"side", 76, 2, &R::side, 0, true},
      {"mode", 100, 3, &R::mode, 1, true},
      {"mode", 100, 0xFFFFFFFF, &R::mode, 1, true},
      {"mode", 100, 0, &R::mode, 0, false},
      {"autoStepDirection", 136, 3, &R::autoStepDirection, 0, true},
      // Indexes into a Table's values.
      {"stepPosition", 60, 0xFFFFFFFF, &R::stepPosition, -1, false},
      {"stepPosition", 60, 0xFFFFFFFE, &R::stepPosition, -1, true},
      {"stepPosition", 60, 512, &R::stepPosition, 511, true},
      {"lastValue", 160, 128, &R::lastValue, 127, true},
      {"lastValue", 160, 0xFFFFFFFF, &R::lastValue, 0, true},
      // Flags and counts carry what they hold.
      {"enabled", 20, 7, &R::enabled, 7, false},
      {"autoStepDelay", 144, 0, &R::autoStepDelay, 0, false},
  };
  for (const Case& k : cases) {
    // A fresh copy for each row, so that one row's bad word doesn't reach the next.
    std::vector<uint8_t> image = Fixture();
    PutWord(image, k.offset, k.stored);
    MidiProcessorRecord p{};
    const DecodeResult result = DecodeMidiProcessorRecord(image, p);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(p.*k.member, k.expected) << k.field << " " << k.stored;
    EXPECT_EQ(result.WasClamped(k.field), k.noted) << k.field << " " << k.stored;
    // The exact count catches a repair that touches or reports a second field.
    EXPECT_EQ(result.clampCount, k.noted ? 1 : 0) << k.field << " " << k.stored;
  }
}

// NaN and infinity take a replacement value, while a finite activity outside 0 to 127 moves to the
// nearer limit: 200 gives 127 and -3 gives 0. NaN needs its own handling, because comparisons with
// it are false and a plain range test may let it through.
TEST(MidiProcessorCodec, FloatsAreFiniteAndActivityStaysAnIndex) {
  struct Case {
    const char* field;
    size_t offset;
    uint32_t stored;
    float MidiProcessorRecord::*member;
    float expected;
  };
  using R = MidiProcessorRecord;
  const Case cases[] = {
      {"holdTime", 148, 0x7FC00000, &R::holdTime, 0.1f},    // NaN: the new processor's 0.1 s
      {"holdTimer", 152, 0x7F800000, &R::holdTimer, 0.0f},  // +infinity
      {"decayTimer", 156, 0xFFC00000, &R::decayTimer, 0.0f},
      {"activity", 164, 0x7FC00000, &R::activity, 0.0f},
      {"activity", 164, 0x43480000, &R::activity, 127.0f},  // 200
      {"activity", 164, 0xC0400000, &R::activity, 0.0f},    // -3
  };
  for (const Case& k : cases) {
    std::vector<uint8_t> image = Fixture();
    PutWord(image, k.offset, k.stored);
    MidiProcessorRecord p{};
    const DecodeResult result = DecodeMidiProcessorRecord(image, p);
    ASSERT_TRUE(result.ok());
    // Exact comparison is right here, since the expected values are set directly and not computed
    // by rounding steps.
    EXPECT_EQ(p.*k.member, k.expected) << k.field << " " << std::hex << k.stored;
    EXPECT_TRUE(result.WasClamped(k.field)) << k.field << " " << std::hex << k.stored;
  }
}

TEST(MidiProcessorCodec, ShortImageChangesNothing) {
  MidiProcessorRecord p{};
  // Loads real values first; a decoder that began copying before it checked the length would then
  // overwrite them with zeros.
  ASSERT_TRUE(DecodeMidiProcessorRecord(Fixture(), p).ok());
  const auto before = Encode(p);
  const std::vector<uint8_t> zeros(kMidiProcessorRecordSize - 1, 0);
  EXPECT_EQ(DecodeMidiProcessorRecord(zeros, p).status, DecodeStatus::ShortImage);
  // Compares encoded images, so bytes that belong to no field can't affect the result.
  EXPECT_EQ(Encode(p), before);
}

}  // namespace
