/*
 * Pins the byte image of a PresetRecord: where its fields lie, what decoding mends and what it
 * refuses. One table of rows, each with a name, offset, width and setter, fills a record and
 * yields the layout that the encoded image is checked against. The same filled record then goes
 * through encode, decode and encode again. Further tests start from a stored hex image, overwrite
 * single words in it, and look at the decoded record together with the DecodeResult. Pointers live
 * in memory alone; their slots in the image come out as zero.
 */
#include "data/codecs/PresetCodec.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

#include "data/codecs/MacRoman.h"
#include "tests/data/HexFixture.h"
#include "tests/data/RecordLayout.h"

namespace {

using Field = RecordField<PresetRecord>;

// Pointer fields are set to this address. Its contents don't matter; it has to be non-null, so
// that an address leaking into the image would show.
alignas(16) unsigned char gSomewhere[64];

// Number of elements in one row of a two-dimensional member. A flat element e is then row e /
// ROWS, column e % ROWS: with 128 keys to a row, keyZone element 389 is [3][5].
#define ROWS(f) (sizeof(PresetRecord::f[0]) / sizeof(PresetRecord::f[0][0]))
#define CELL(p, f, e) p.f[(e) / ROWS(f)][(e) % ROWS(f)]
// The setter narrows the 32-bit fill value to the element type, so the same macro serves byte
// arrays and 32-bit arrays. The width is passed by hand and has to match the element's size in the
// image.
#define INTS(f, off, width, count)                                                   \
  Field{#f, off, width, count, [](PresetRecord& p, size_t e, uint32_t v) {           \
          using T = std::remove_reference_t<decltype(p.f[0])>;                       \
          p.f[e] = static_cast<T>(v);                                                \
        }}
// fn gives the value for each element. It is for fields with a limited range, where an arbitrary
// fill value would be mended on decoding and break the round trip.
#define INTS_V(f, off, count, fn)                                                    \
  Field{#f, off, 4, count, [](PresetRecord& p, size_t e, uint32_t v) { p.f[e] = static_cast<int32_t>(v); }, \
        SlotKind::Value, fn}
#define GRID(f, off, width)                                                          \
  Field{#f, off, width, sizeof(PresetRecord::f) / sizeof(PresetRecord::f[0][0]),     \
        [](PresetRecord& p, size_t e, uint32_t v) {                                  \
          using T = std::remove_reference_t<decltype(p.f[0][0])>;                    \
          CELL(p, f, e) = static_cast<T>(v);                                         \
        }}
#define I32(f, off) Field{#f, off, 4, 1, [](PresetRecord& p, size_t, uint32_t v) { p.f = static_cast<int32_t>(v); }}
#define I32V(f, off, val)                                                            \
  Field{#f, off, 4, 1, [](PresetRecord& p, size_t, uint32_t v) { p.f = static_cast<int32_t>(v); }, \
        SlotKind::Value, [](size_t) -> uint32_t { return val; }}
// The detour through void* lets one expression produce whatever pointer type the field has.
// SlotKind::Pointer marks the row as one whose image bytes don't follow from the value set.
#define PTR(f, off)                                                                  \
  Field{#f, off, 4, 1,                                                               \
        [](PresetRecord& p, size_t, uint32_t) {                                      \
          p.f = static_cast<std::remove_reference_t<decltype(p.f)>>(static_cast<void*>(gSomewhere)); \
        },                                                                           \
        SlotKind::Pointer}

// The image as the Setup file holds it, field by field.
const std::vector<Field>& PresetLayout() {
  // The rows leave no gap: each offset is the previous one plus width times count. keyZone starts
  // at 16 and takes 2 x 2048 bytes, so rangeKey starts at 4112; the last row ends at 42432 + 112 =
  // 42544, the record size. The chosen values stay inside what decoding accepts: keyZone gets 1 to
  // 2048, layerChannel 0 to 15, mouseSliderSource 10 to 27.
  static const std::vector<Field> table = {
      INTS(name, 0, 1, 16),
      Field{"keyZone", 16, 2, 2048,
            [](PresetRecord& p, size_t e, uint32_t v) { CELL(p, keyZone, e) = static_cast<int16_t>(v); },
            SlotKind::Value, [](size_t e) -> uint32_t { return static_cast<uint32_t>(e + 1); }},
      GRID(rangeKey, 4112, 1),
      Field{"keyZonePointer", 6160, 4, 2048,
            [](PresetRecord& p, size_t e, uint32_t) {
              CELL(p, keyZonePointer, e) = static_cast<ZoneRecord*>(static_cast<void*>(gSomewhere));
            },
            SlotKind::Pointer},
      GRID(routing, 14352, 4),
      GRID(slotParameter, 30736, 4),
      GRID(parameterController, 32784, 2),
      Field{"keyPitch", 33808, 4, 2048,
            [](PresetRecord& p, size_t e, uint32_t v) { CELL(p, keyPitch, e) = std::bit_cast<float>(v); }},
      INTS_V(layerChannel, 42000, 16, [](size_t e) -> uint32_t { return static_cast<uint32_t>(e); }),
      I32V(sampleFileMode, 42064, 3),
      INTS(sampleFileName, 42068, 1, 32),
      PTR(sampleFile, 42100),
      I32(sampleFileNumber, 42104),
      I32(created, 42108),
      I32(sampleRegionStart, 42112),
      I32(sampleRegionLength, 42116),
      I32(environment, 42120),
      INTS(reserved42124, 42124, 1, 20),
      INTS(layerUsed, 42144, 4, 16),
      INTS(mouseSliderValue, 42208, 4, 18),
      INTS_V(mouseSliderSource, 42280, 18, [](size_t e) -> uint32_t { return static_cast<uint32_t>(e + 10); }),
      INTS(mouseSliderKey, 42352, 4, 18),
      I32V(mouseSliderSelected, 42424, 17),
      PTR(activity, 42428),
      INTS(reserved42432, 42432, 1, 112),
  };
  return table;
}

std::vector<uint8_t> Encode(const PresetRecord& preset) {
  std::vector<uint8_t> image(kPresetRecordSize);
  // A span of fixed extent built from a pointer and a count requires the count to equal the
  // extent, so the vector must be sized first.
  EncodePresetRecord(preset, std::span<uint8_t, kPresetRecordSize>(image.data(), kPresetRecordSize));
  return image;
}

// Presets are large; the tests keep theirs on the heap.
std::unique_ptr<PresetRecord> NewRecord() { return std::make_unique<PresetRecord>(); }

TEST(PresetCodec, EveryFieldLiesAtItsOffset) {
  EXPECT_EQ(kPresetRecordSize, 42544u);
  auto preset = NewRecord();
  // Filling must come before encoding: it sets the record's fields and returns the rows the image
  // is then compared with.
  const std::vector<LayoutField> layout = FillFields(PresetLayout(), *preset);
  ExpectLayout(Encode(*preset), layout);
}

TEST(PresetCodec, DecodingAndEncodingAgainGivesTheSameImage) {
  auto preset = NewRecord();
  FillFields(PresetLayout(), *preset);
  // Images are compared, not records. The filled record holds pointers and the decoded one nulls,
  // yet both encode alike because a pointer slot is written the same way for either.
  const std::vector<uint8_t> image = Encode(*preset);
  auto decoded = NewRecord();
  const DecodeResult result = DecodePresetRecord(image, *decoded);
  ASSERT_TRUE(result.ok());
  // The streamed text is evaluated only when the expectation fails, so clamped[0] is read only if
  // something was clamped.
  EXPECT_FALSE(result.anyClamped()) << result.clamped[0];
  EXPECT_EQ(Encode(*decoded), image);
}

// Source s of layer L: 14352 + 1024 L + 4 s; the first modulator is 540 bytes into a layer.
TEST(PresetCodec, RoutingMaskOffsets) {
  EXPECT_EQ(RoutingMaskOffset(0, 0), 14352u);
  EXPECT_EQ(RoutingMaskOffset(0, ControllerSourceOfController(0)), 14352u + 540u);
  EXPECT_EQ(RoutingMaskOffset(3, kPitchBendSource), 14352u + 3072u + 520u);
  // The last mask of the last layer: 14352 + 15 x 1024 + 4 x 255 = 30732. It ends at 30736, where
  // slotParameter begins.
  EXPECT_EQ(RoutingMaskOffset(15, 255), 30732u);

  auto preset = NewRecord();
  // The first and last bytes of this mask differ, so the two checks below also settle the byte
  // order: most significant byte first.
  preset->routing[3][kPitchBendSource] = 0x40000021;
  const std::vector<uint8_t> image = Encode(*preset);
  const size_t at = RoutingMaskOffset(3, kPitchBendSource);
  EXPECT_EQ(image[at], 0x40);
  EXPECT_EQ(image[at + 3], 0x21);
}

TEST(ControllerSource, RecordSourcesAreOneHigher) {
  // Sources 0 to 127 are followed by the special ones, and the record stores each one higher,
  // which leaves 0 free to mean none. Pitch bend, for example, is 130 here and 131 in a record.
  const struct {
    ControllerSource source;
    int32_t recordSource;
  } cases[] = {{0, 1}, {1, 2}, {127, 128}, {kPolyPressureSource, 129},
               {kChannelPressureSource, 130}, {kPitchBendSource, 131}, {kNoteNumberSource, 132},
               {kVelocitySource, 133}, {kLastNoteSource, 134}, {kLastVelocitySource, 135}};
  for (const auto& c : cases) {
    EXPECT_EQ(ControllerRecordSource(c.source), c.recordSource);
    EXPECT_EQ(ControllerSourceFromRecord(c.recordSource), c.source);
  }
  EXPECT_EQ(ControllerSourceFromRecord(0), -1);  // a record without a source
  EXPECT_EQ(ControllerSourceOfController(0), 135);
  EXPECT_EQ(ControllerSourceOfController(99), 234);
}

// These two offsets repeat the activity and sampleFile rows of PresetLayout and must change
// together with them.
constexpr size_t kActivitySlot = 42428;
constexpr size_t kSampleFileSlot = 42100;

// A Preset from a Setup file with addresses in every pointer slot and garbage in the reserved bytes.
TEST(PresetCodec, StoredAddressesAreDroppedAndReservedBytesKept) {
  const std::vector<uint8_t> image = ReadHexFixture("preset-garbage.hex", kPresetRecordSize);
  auto preset = NewRecord();
  const DecodeResult result = DecodePresetRecord(image, *preset);
  ASSERT_TRUE(result.ok());
  EXPECT_FALSE(result.anyClamped()) << result.clamped[0];
  EXPECT_EQ(BoundedField(preset->name), "Stored preset");
  EXPECT_EQ(preset->keyZone[0][60], 3);
  EXPECT_EQ(preset->created, 1);
  EXPECT_EQ(preset->activity, nullptr);
  EXPECT_EQ(preset->sampleFile, nullptr);
  // The reference keeps each row an array; a copy by auto would decay to a pointer that the inner
  // loop can't walk. ASSERT ends the test at the first bad pointer instead of reporting up to
  // 2048.
  for (const auto& layer : preset->keyZonePointer)
    for (const ZoneRecord* zone : layer) ASSERT_EQ(zone, nullptr);

  std::vector<uint8_t> expected = image;
  // The block of 2048 zone pointers, 4 bytes each, runs from 6160 up to 14352. Apart from it and
  // the two single slots below, the stored bytes have to come back unchanged, reserved ones
  // included.
  std::fill(expected.begin() + 6160, expected.begin() + 14352, 0);
  std::fill_n(expected.begin() + kSampleFileSlot, 4, 0);
  std::fill_n(expected.begin() + kActivitySlot, 4, 0);
  EXPECT_EQ(Encode(*preset), expected);
}

// One word to plant in the image and what should come of it. The field name must be the one the
// decoder notes, as WasClamped looks it up. Reading through double lets integer and float fields
// share one expected type without losing precision.
struct PresetMendCase {
  const char* field;
  size_t offset;
  size_t width;
  uint32_t stored;
  double (*read)(const PresetRecord&);
  double expected;
  bool mended;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PresetMendCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const PresetMendCase& c, std::ostream* os) { *os << c.field << " stored " << c.stored; }

class PresetMend : public testing::TestWithParam<PresetMendCase> {};

TEST_P(PresetMend, OutOfRangeValuesAreMendedAndNoted) {
  const PresetMendCase& c = GetParam();
  // This image decodes with nothing clamped, as the test above shows, so a noted clamp can come
  // only from the word planted next.
  std::vector<uint8_t> image = ReadHexFixture("preset-garbage.hex", kPresetRecordSize);
  PutWord(image, c.offset, c.stored, c.width);
  auto preset = NewRecord();
  const DecodeResult result = DecodePresetRecord(image, *preset);
  ASSERT_TRUE(result.ok());
  EXPECT_DOUBLE_EQ(c.read(*preset), c.expected);
  EXPECT_EQ(result.WasClamped(c.field), c.mended);
  // The exact count also shows that mending one element leaves its neighbours alone and is noted
  // once.
  EXPECT_EQ(result.clampCount, c.mended ? 1 : 0);
}

uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

// keyZone[3][5] at 16 + 2 (3 x 128 + 5); keyPitch[1][10] at 33808 + 4 (128 + 10);
// layerChannel[2] at 42008; mouseSliderSource[4] at 42296.
double KeyZone(const PresetRecord& p) { return p.keyZone[3][5]; }
double KeyPitch(const PresetRecord& p) { return p.keyPitch[1][10]; }
double Channel(const PresetRecord& p) { return p.layerChannel[2]; }
double SliderSource(const PresetRecord& p) { return p.mouseSliderSource[4]; }
double FileMode(const PresetRecord& p) { return p.sampleFileMode; }
double Selected(const PresetRecord& p) { return p.mouseSliderSelected; }

// Fields are mended in different ways. layerChannel goes to the nearest end, so 16 becomes 15 and
// 0xFFFFFFFF, which is -1, becomes 0. Others fall back to a set value: a keyPitch that isn't
// finite becomes 1000, and a sampleFileMode of 5 becomes 0, not 4. Source 4 accepts 1 to 131 and
// otherwise becomes 6. The unmended rows sit mostly on the edges of these ranges.
INSTANTIATE_TEST_SUITE_P(
    Cases, PresetMend,
    testing::Values(
        PresetMendCase{"keyZone", 794, 2, 0xFFFE, KeyZone, 0, true},
        PresetMendCase{"keyZone", 794, 2, 0x8000, KeyZone, 0, true},
        PresetMendCase{"keyZone", 794, 2, 5, KeyZone, 5, false},
        PresetMendCase{"keyPitch", 34360, 4, Bits(std::numeric_limits<float>::quiet_NaN()), KeyPitch, 1000, true},
        PresetMendCase{"keyPitch", 34360, 4, Bits(-std::numeric_limits<float>::infinity()), KeyPitch, 1000, true},
        PresetMendCase{"keyPitch", 34360, 4, Bits(12.5f), KeyPitch, 12.5, false},
        PresetMendCase{"layerChannel", 42008, 4, 16, Channel, 15, true},
        PresetMendCase{"layerChannel", 42008, 4, 0xFFFFFFFF, Channel, 0, true},
        PresetMendCase{"layerChannel", 42008, 4, 15, Channel, 15, false},
        PresetMendCase{"mouseSliderSource", 42296, 4, 0, SliderSource, 6, true},
        PresetMendCase{"mouseSliderSource", 42296, 4, 132, SliderSource, 6, true},
        PresetMendCase{"mouseSliderSource", 42296, 4, 131, SliderSource, 131, false},
        PresetMendCase{"mouseSliderSource", 42296, 4, 1, SliderSource, 1, false},
        PresetMendCase{"sampleFileMode", 42064, 4, 5, FileMode, 0, true},
        PresetMendCase{"sampleFileMode", 42064, 4, 4, FileMode, 4, false},
        PresetMendCase{"mouseSliderSelected", 42424, 4, 18, Selected, 0, true},
        PresetMendCase{"mouseSliderSelected", 42424, 4, 0xFFFFFFFF, Selected, 0, true},
        PresetMendCase{"mouseSliderSelected", 42424, 4, 17, Selected, 17, false}));

TEST(PresetCodec, AShortImageChangesNothing) {
  const std::vector<uint8_t> image(kPresetRecordSize - 1, 0x11);
  auto preset = NewRecord();
  // The record's 0xA5 differs from the image's 0x11, so even one byte copied before the length
  // check would show. The raw copy and compare take in padding too, which assignment need not
  // preserve.
  std::memset(preset.get(), 0xA5, sizeof(PresetRecord));
  auto before = NewRecord();
  std::memcpy(before.get(), preset.get(), sizeof(PresetRecord));
  EXPECT_EQ(DecodePresetRecord(image, *preset).status, DecodeStatus::ShortImage);
  EXPECT_EQ(std::memcmp(preset.get(), before.get(), sizeof(PresetRecord)), 0);
}

}  // namespace
