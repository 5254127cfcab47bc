/*
 * Checks the images of a Pattern and of its elements, both as encoded from filled records and as
 * read from fixtures. A Pattern image holds a 20-byte head, its first element, four controller
 * maps and a reserved tail, and the same element format also stands alone. Pointers decode to null
 * and are written as zero, so comparisons with a fixture clear those slots first. The repair tests
 * overwrite one word of the stored Pattern and check both the report and the value that replaces
 * it.
 */
#include "data/codecs/PatternCodec.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "data/codecs/MacRoman.h"
#include "tests/data/HexFixture.h"
#include "tests/data/RecordLayout.h"

namespace {

// The zeroed buffer means that a field the encoder skipped shows up where a row expects a nonzero
// value.
std::vector<uint8_t> Encode(const PatternRecord& p) {
  std::array<uint8_t, kPatternRecordSize> out{};
  EncodePatternRecord(p, out);
  return {out.begin(), out.end()};
}

std::vector<uint8_t> Encode(const PatternElement& e) {
  std::array<uint8_t, kPatternElementSize> out{};
  EncodePatternElement(e, out);
  return {out.begin(), out.end()};
}

// An element whose every field holds its own value; pointers aim at something real.
PatternElement DistinctElement(PatternElement* somewhere) {
  PatternElement e{};
  // The integers run from 0x01 to 0x0B, so any two swapped fields give a wrong row.
  e.offset = 0x01;
  e.offsetSetting = 0x02;
  e.length = 0x03;
  e.lengthSetting = 0x04;
  e.repeats = 0x05;
  e.repeatsSetting = 0x06;
  // These floats are exact in binary, which lets ElementRows state their bits: 1.5 is 0x3FC00000
  // and -1 is 0xBF800000.
  e.pitch = 1.5f;
  e.pitchSetting = 2.0f;
  e.amplitude = 0.5f;
  e.amplitudeSetting = 0.25f;
  e.pan = 0.75f;
  e.panSetting = 0.125f;
  e.direction = 0x07;
  e.directionSetting = 0x08;
  e.number = 0x09;
  e.followerNumber = 0x0A;
  e.last = 0x0B;
  e.next = somewhere;
  e.follower = somewhere;
  // Marking the ends of a reserved block checks its position and length; the rows expect zeros
  // between the marks.
  e.reserved76[0] = 0xC1;
  e.reserved76[7] = 0xC2;
  e.amplitudePrevious = -1.0f;
  e.panPrevious = -2.0f;
  e.reserved92[0] = 0xC3;
  e.reserved96[0] = 0xC4;
  e.reserved96[39] = 0xC5;
  e.reserved136[3] = 0xC6;
  return e;
}

// Rows for the values set by DistinctElement; the two must change together. The base lets the same
// rows serve an element alone, at 0, and the one inside a Pattern, at 20.
std::vector<LayoutField> ElementRows(size_t at) {
  return {
      {"offset", at + 0, Word(0x01)},
      {"offsetSetting", at + 4, Word(0x02)},
      {"length", at + 8, Word(0x03)},
      {"lengthSetting", at + 12, Word(0x04)},
      {"repeats", at + 16, Word(0x05)},
      {"repeatsSetting", at + 20, Word(0x06)},
      {"pitch", at + 24, Word(0x3FC00000)},
      {"pitchSetting", at + 28, Word(0x40000000)},
      {"amplitude", at + 32, Word(0x3F000000)},
      {"amplitudeSetting", at + 36, Word(0x3E800000)},
      {"pan", at + 40, Word(0x3F400000)},
      {"panSetting", at + 44, Word(0x3E000000)},
      {"direction", at + 48, Word(0x07)},
      {"directionSetting", at + 52, Word(0x08)},
      {"number", at + 56, Word(0x09)},
      {"followerNumber", at + 60, Word(0x0A)},
      {"last", at + 64, Word(0x0B)},
      {"next", at + 68, PointerBytes()},
      {"follower", at + 72, PointerBytes()},
      {"reserved76 first", at + 76, {0xC1}},
      {"reserved76 between", at + 77, Repeated(6, 0)},
      {"reserved76 last", at + 83, {0xC2}},
      {"amplitudePrevious", at + 84, Word(0xBF800000)},
      {"panPrevious", at + 88, Word(0xC0000000)},
      {"reserved92", at + 92, {0xC3}},
      {"reserved92 rest", at + 93, Repeated(3, 0)},
      {"reserved96 first", at + 96, {0xC4}},
      {"reserved96 between", at + 97, Repeated(38, 0)},
      {"reserved96 last", at + 135, {0xC5}},
      {"reserved136 before its last", at + 136, Repeated(3, 0)},
      {"reserved136 last", at + 139, {0xC6}},
  };
}

// The fixture with its pointer slots as the encoder writes them.
std::vector<uint8_t> WithPointersCleared(std::vector<uint8_t> image, std::vector<size_t> slots) {
  // Each slot is four bytes wide and must lie wholly inside the image. The image is a copy, so the
  // caller's fixture stays as read.
  for (size_t at : slots) std::fill(image.begin() + at, image.begin() + at + 4, 0);
  return image;
}

}  // namespace

TEST(PatternCodec, ElementFieldsLieAtTheirOffsets) {
  PatternElement other{};
  ExpectLayout(Encode(DistinctElement(&other)), ElementRows(0));
}

TEST(PatternCodec, PatternFieldsAndMapsLieAtTheirOffsets) {
  // make_unique zeroes the record, which the rows for unset bytes rely on.
  auto p = std::make_unique<PatternRecord>();
  SetField(p->name, "ABCDEFGHIJKLMNO");
  p->elementCount = 0x0C;
  // The element's pointers aim into the record itself, so they're valid and not null when the
  // encoder meets them.
  p->firstElement = DistinctElement(&p->firstElement);
  std::vector<LayoutField> rows = {
      {"name", 0, {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 0}},
      {"elementCount", 16, Word(0x0C)},
  };
  // The element takes 140 bytes, from 20 to 159, and the first map follows at 160.
  for (const LayoutField& row : ElementRows(20)) rows.push_back(row);

  for (int k = 0; k < kPatternMapCount; ++k) {
    PatternControllerMap& m = p->controllerMaps[k];
    // Gives each map its own range of values, 0x101 to 0x106 for the first and 0x401 to 0x406 for
    // the last, so fields taken from the wrong map are noticed.
    const uint32_t tag = 0x100u * (k + 1);
    m.target = &p->firstElement.pitch;
    // Values other than 0 and 1 show that the byte is stored as it is and not reduced to a truth
    // value.
    m.targetIsFloat = static_cast<uint8_t>(0xE0 + k);
    // The middle byte stays zero, as the row's {0xD0, 0x00, 0xD2} expects.
    m.reserved5[0] = 0xD0;
    m.reserved5[2] = 0xD2;
    m.targetElement = &p->firstElement;
    m.parameter = static_cast<int32_t>(tag + 1);
    m.targetElementNumber = static_cast<int32_t>(tag + 2);
    m.rangeMin = static_cast<int32_t>(tag + 3);
    m.low = static_cast<int32_t>(tag + 4);
    m.rangeMax = static_cast<int32_t>(tag + 5);
    m.high = static_cast<int32_t>(tag + 6);
    // Just the ends of the 128 values are set; the 126 between them are checked as zero.
    m.values[0] = 1.0f;
    m.values[127] = -1.0f;
    m.reserved548[0] = 0xD5;
    m.reserved548[63] = 0xD6;
    // A map takes 612 bytes, so the four start at 160, 772, 1384 and 1996, and the last ends where
    // reserved2608 begins.
    const size_t at = 160 + 612 * k;
    rows.push_back({"map target", at + 0, PointerBytes()});
    rows.push_back({"map targetIsFloat", at + 4, {static_cast<uint8_t>(0xE0 + k)}});
    rows.push_back({"map reserved5", at + 5, {0xD0, 0x00, 0xD2}});
    rows.push_back({"map targetElement", at + 8, PointerBytes()});
    rows.push_back({"map parameter", at + 12, Word(tag + 1)});
    rows.push_back({"map targetElementNumber", at + 16, Word(tag + 2)});
    rows.push_back({"map rangeMin", at + 20, Word(tag + 3)});
    rows.push_back({"map low", at + 24, Word(tag + 4)});
    rows.push_back({"map rangeMax", at + 28, Word(tag + 5)});
    rows.push_back({"map high", at + 32, Word(tag + 6)});
    rows.push_back({"map values[0]", at + 36, Word(0x3F800000)});
    rows.push_back({"map values[1] to [126]", at + 40, Repeated(4 * 126, 0)});
    rows.push_back({"map values[127]", at + 36 + 4 * 127, Word(0xBF800000)});
    rows.push_back({"map reserved548 first", at + 548, {0xD5}});
    rows.push_back({"map reserved548 between", at + 549, Repeated(62, 0)});
    rows.push_back({"map reserved548 last", at + 611, {0xD6}});
  }
  // The tail covers bytes 2608 to 2639.
  p->reserved2608[0] = 0xF1;
  p->reserved2608[31] = 0xF2;
  rows.push_back({"reserved2608 first", 2608, {0xF1}});
  rows.push_back({"reserved2608 between", 2609, Repeated(30, 0)});
  rows.push_back({"reserved2608 last", 2639, {0xF2}});

  ExpectLayout(Encode(*p), rows);
}

TEST(PatternCodec, StoredPatternDecodesAndEncodesWithPointersCleared) {
  const std::vector<uint8_t> image = ReadHexFixture("pattern-record.hex", kPatternRecordSize);
  ASSERT_EQ(image.size(), kPatternRecordSize);
  auto p = std::make_unique<PatternRecord>();
  const DecodeResult result = DecodePatternRecord(image, *p);
  ASSERT_TRUE(result.ok());
  // The stored Pattern needs no repair; the test of mended fields depends on this when it expects
  // a count of exactly 1.
  EXPECT_FALSE(result.anyClamped());

  EXPECT_EQ(BoundedField(p->name), "Groove");
  EXPECT_EQ(p->elementCount, 3);
  const PatternElement& e = p->firstElement;
  EXPECT_EQ(e.offset, 100);
  EXPECT_EQ(e.offsetSetting, 200);
  EXPECT_EQ(e.length, 441);
  EXPECT_EQ(e.lengthSetting, 882);
  EXPECT_EQ(e.repeats, 2);
  EXPECT_EQ(e.repeatsSetting, 5);
  EXPECT_EQ(e.pitch, 1.5f);
  EXPECT_EQ(e.pitchSetting, 2.0f);
  EXPECT_EQ(e.amplitude, 0.5f);
  EXPECT_EQ(e.amplitudeSetting, 0.25f);
  EXPECT_EQ(e.pan, 0.75f);
  EXPECT_EQ(e.panSetting, 0.125f);
  EXPECT_EQ(e.direction, 1);
  EXPECT_EQ(e.directionSetting, 0);
  EXPECT_EQ(e.number, 1);
  EXPECT_EQ(e.followerNumber, 2);
  EXPECT_EQ(e.last, 0);
  // The links come back as null, while the element numbers next to them are kept as stored.
  EXPECT_EQ(e.next, nullptr);
  EXPECT_EQ(e.follower, nullptr);
  EXPECT_EQ(e.amplitudePrevious, 0.5f);
  EXPECT_EQ(e.panPrevious, 0.25f);

  // One entry for each map, in order; 1 and 7 are the ends of the parameters tried here, and an
  // element number of 0 passes unchanged.
  const int32_t parameters[] = {1, 4, 6, 7};
  const int32_t numbers[] = {1, 2, 3, 0};
  for (int k = 0; k < kPatternMapCount; ++k) {
    const PatternControllerMap& m = p->controllerMaps[k];
    EXPECT_EQ(m.target, nullptr);
    EXPECT_EQ(m.targetElement, nullptr);
    EXPECT_EQ(m.parameter, parameters[k]);
    EXPECT_EQ(m.targetElementNumber, numbers[k]);
    // Each map's values start at its own thousand: map 2 begins with 3000 and ends with 3127.
    // Whole numbers of this size are exact in a float, so plain equality works.
    EXPECT_EQ(m.values[0], 1000.0f * (k + 1));
    EXPECT_EQ(m.values[127], 1000.0f * (k + 1) + 127);
  }
  EXPECT_EQ(p->controllerMaps[0].rangeMin, -999999);
  EXPECT_EQ(p->controllerMaps[0].low, -1000);
  EXPECT_EQ(p->controllerMaps[0].rangeMax, 999999);
  EXPECT_EQ(p->controllerMaps[0].high, 1000);

  // The slots are next and follower in the element, at 88 and 92, then target and targetElement of
  // each map, at its start and 8 bytes on, such as 772 and 780.
  EXPECT_EQ(Encode(*p), WithPointersCleared(image, {20 + 68, 20 + 72, 160, 168, 772, 780, 1384,
                                                     1392, 1996, 2004}));
}

TEST(PatternCodec, StoredElementDecodesAndEncodesWithPointersCleared) {
  const std::vector<uint8_t> image = ReadHexFixture("pattern-element.hex", kPatternElementSize);
  ASSERT_EQ(image.size(), kPatternElementSize);
  PatternElement e{};
  const DecodeResult result = DecodePatternElement(image, e);
  ASSERT_TRUE(result.ok());
  EXPECT_FALSE(result.anyClamped());
  // Negative offsets are legal and must come through without being clamped.
  EXPECT_EQ(e.offset, -300);
  EXPECT_EQ(e.offsetSetting, -400);
  EXPECT_EQ(e.length, 1000);
  EXPECT_EQ(e.repeatsSetting, 1);
  EXPECT_EQ(e.pitch, 0.5f);
  EXPECT_EQ(e.pan, 0.0f);
  EXPECT_EQ(e.panSetting, 1.0f);
  EXPECT_EQ(e.directionSetting, 1);
  EXPECT_EQ(e.number, 2);
  EXPECT_EQ(e.followerNumber, 3);
  EXPECT_EQ(e.next, nullptr);
  EXPECT_EQ(e.follower, nullptr);
  // Alone, the element starts at 0, so its two pointers lie at 68 and 72.
  EXPECT_EQ(Encode(e), WithPointersCleared(image, {68, 72}));
}

TEST(PatternCodec, FieldsThatCannotBePlayedAreMended) {
  struct Case {
    const char* field;
    size_t offset;  // in the Pattern image
    uint32_t stored;
  };
  // Offsets are sums of a base and a place within it: 20 for the element, 160 for the first map
  // and 1996 for the last. Trying the first and last map shows that the repair reaches both ends
  // of the array, and entry 127 does the same for the values.
  const Case cases[] = {
      {"elementCount", 16, 0},
      {"elementCount", 16, 11},
      {"direction", 20 + 48, 4},
      {"directionSetting", 20 + 52, 0xFFFFFFFF},
      {"pitch", 20 + 24, 0x7FC00000},
      {"amplitudeSetting", 20 + 36, 0x7F800000},
      {"pan", 20 + 40, 0xFF800000},
      {"panPrevious", 20 + 88, 0x7FC00000},
      {"parameter", 160 + 12, 8},
      {"parameter", 1996 + 12, 0x80000000},
      {"values", 160 + 36 + 4 * 10, 0x7FC00000},
      {"values", 1996 + 36 + 4 * 127, 0x7F800000},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> image = ReadHexFixture("pattern-record.hex", kPatternRecordSize);
    PutWord(image, c.offset, c.stored);
    auto p = std::make_unique<PatternRecord>();
    const DecodeResult result = DecodePatternRecord(image, *p);
    ASSERT_TRUE(result.ok());
    EXPECT_TRUE(result.WasClamped(c.field)) << c.field;
    // A single report for a single bad word; "values" counts once as a field, not once for each of
    // its entries.
    EXPECT_EQ(result.clampCount, 1) << c.field;
  }

  // The values they take: the nearest count, forward, the new-record value of the field.
  auto mended = [](size_t offset, uint32_t stored) {
    std::vector<uint8_t> image = ReadHexFixture("pattern-record.hex", kPatternRecordSize);
    PutWord(image, offset, stored);
    auto p = std::make_unique<PatternRecord>();
    DecodePatternRecord(image, *p);
    return p;
  };
  // The count is held within 1 to 10, so 0 rises to 1 and 11 falls to 10.
  EXPECT_EQ(mended(16, 0)->elementCount, 1);
  EXPECT_EQ(mended(16, 11)->elementCount, 10);
  // A direction outside the known set becomes 0 and isn't clamped to the nearest one.
  EXPECT_EQ(mended(20 + 48, 4)->firstElement.direction, 0);
  EXPECT_EQ(mended(20 + 24, 0x7FC00000)->firstElement.pitch, 1.0f);
  EXPECT_EQ(mended(20 + 36, 0x7F800000)->firstElement.amplitudeSetting, 1.0f);
  // Minus infinity gives the default of 0.5, not the low end of a range.
  EXPECT_EQ(mended(20 + 40, 0xFF800000)->firstElement.pan, 0.5f);
  EXPECT_EQ(mended(20 + 88, 0x7FC00000)->firstElement.panPrevious, 0.0f);
  // Parameter 8 falls back to 0, although 7 is accepted and would be nearer.
  EXPECT_EQ(mended(160 + 12, 8)->controllerMaps[0].parameter, 0);
  // map 0 entry 10 of a new Pattern is 4 x 10 - 256; map 3 entry 127 is 127 / 127
  EXPECT_EQ(mended(160 + 36 + 40, 0x7FC00000)->controllerMaps[0].values[10], -216.0f);
  // The byte offset 508 is 4 x 127, the last entry of the last map.
  EXPECT_EQ(mended(1996 + 36 + 508, 0x7F800000)->controllerMaps[3].values[127], 1.0f);
}

TEST(PatternCodec, ShortImagesChangeNothing) {
  const std::vector<uint8_t> image = ReadHexFixture("pattern-record.hex", kPatternRecordSize);
  auto p = std::make_unique<PatternRecord>();
  // A nonzero pattern over the whole record lets memcmp notice any write, in fields and padding
  // alike.
  std::memset(p.get(), 0x6B, sizeof *p);
  auto before = std::make_unique<PatternRecord>();
  std::memcpy(before.get(), p.get(), sizeof *p);
  // One byte less than a full image must be refused before anything is stored.
  EXPECT_EQ(DecodePatternRecord(std::span(image).first(kPatternRecordSize - 1), *p).status,
            DecodeStatus::ShortImage);
  EXPECT_EQ(std::memcmp(p.get(), before.get(), sizeof *p), 0);

  PatternElement e;
  std::memset(&e, 0x6B, sizeof e);
  PatternElement elementBefore;
  std::memcpy(&elementBefore, &e, sizeof e);
  // The bytes come from the Pattern fixture, which is harmless here because the length alone
  // decides the result.
  EXPECT_EQ(DecodePatternElement(std::span(image).first(kPatternElementSize - 1), e).status,
            DecodeStatus::ShortImage);
  EXPECT_EQ(std::memcmp(&e, &elementBefore, sizeof e), 0);
}
