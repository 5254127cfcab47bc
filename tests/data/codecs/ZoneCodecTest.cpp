/*
 * Checks the codec between the 1096-byte zone image and ZoneRecord in both directions. One table,
 * ZoneLayout, gives the offset, width, count and setter for each stretch of the image, and it
 * fills the zone that the layout and round-trip tests encode. A stored image with addresses in it
 * then shows what decoding drops and what it keeps. The parameterised tests start from the other
 * end: they plant one word in a zeroed image, decode it, and compare both the value and the note
 * of the mend. The last test feeds an image one byte too short.
 */
#include "data/codecs/ZoneCodec.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

#include "data/codecs/MacRoman.h"
#include "tests/data/HexFixture.h"
#include "tests/data/RecordLayout.h"

namespace {

using Field = RecordField<ZoneRecord>;

// Only the address matters: it serves as a pointer that is not null, and nothing here reads or
// writes through it. The alignment of 16 makes it a valid address for types aligned to 16 bytes or
// less.
alignas(16) unsigned char gSomewhere[64];

// The cast goes by way of void* because static_cast does not convert directly between unrelated
// pointer types. Each T gets the same address, so a test can tell set from null, but not one
// pointer from another.
template <typename T>
T* Somewhere() {
  return static_cast<T*>(static_cast<void*>(gSomewhere));
}

// #f turns the member path into the field's name, so play.id is reported as "play.id". The path is
// also written into the lambda's body, which therefore needs no capture. The size_t argument is
// unused because the field has a single element.
#define I32(f, off) Field{#f, off, 4, 1, [](ZoneRecord& z, size_t, uint32_t v) { z.f = static_cast<int32_t>(v); }}
// For fields whose values the decoder limits. A free pattern could be mended on decoding, and the
// round trip would then differ, so val has to be one the decoder keeps: 5 for play.type, where 4
// or 7 would come back as 0.
#define I32V(f, off, val)                                                                  \
  Field{#f, off, 4, 1, [](ZoneRecord& z, size_t, uint32_t v) { z.f = static_cast<int32_t>(v); }, \
        SlotKind::Value, [](size_t) -> uint32_t { return val; }}
// Two bytes wide in the image, so only the low 16 bits of v reach the member: 0x8001 becomes
// -32767.
#define I16(f, off) Field{#f, off, 2, 1, [](ZoneRecord& z, size_t, uint32_t v) { z.f = static_cast<int16_t>(v); }}
// bit_cast takes v as the bits of the float, not as a number to convert: 0x3F800000 gives 1.0f.
// The bits must form a finite float, because NaN and infinity are replaced on decoding and would
// spoil the round trip.
#define F32(f, off) Field{#f, off, 4, 1, [](ZoneRecord& z, size_t, uint32_t v) { z.f = std::bit_cast<float>(v); }}
// An array of n elements, each one byte in the image, with e choosing the element to set. The cast
// takes its type from the array itself, so the macro does not depend on how the member declares
// its bytes.
#define BYTES(f, off, n)                                                                     \
  Field{#f, off, 1, n, [](ZoneRecord& z, size_t e, uint32_t v) {                            \
          z.f[e] = static_cast<std::remove_reference_t<decltype(z.f[e])>>(v);               \
        }}
// The offered value is ignored, since the slot is four bytes of image while the member is a host
// pointer. The pointee type is read off the member, so an entry needs only path and offset.
// Filling with a non-null address means that an address leaking into the image would break the
// round trip, where the decoded side has null pointers.
#define PTR(f, off)                                                                          \
  Field{#f, off, 4, 1,                                                                       \
        [](ZoneRecord& z, size_t, uint32_t) {                                                \
          z.f = Somewhere<std::remove_pointer_t<std::remove_reference_t<decltype(z.f)>>>(); \
        },                                                                                   \
        SlotKind::Pointer}
// One slot is two table entries of four bytes each, eight bytes apart from the next slot: slot 3
// has its marker at 740 and its file number at 744. Slot 7 ends at 780, where dynReservedSlots
// begins. The i must be a literal, as it is pasted into both the names and the lambda bodies.
#define DYN(i)                                                                                       \
  Field{"dynSlots[" #i "].file", 716 + 8 * (i), 4, 1,                                                \
        [](ZoneRecord& z, size_t, uint32_t) { z.dynSlots[i].file = Somewhere<SampleFileRecord>(); }, \
        SlotKind::Marker},                                                                           \
      I32(dynSlots[i].fileNumber, 720 + 8 * (i))

// The image as Zone library files hold it, field by field.
const std::vector<Field>& ZoneLayout() {
  // The entries leave no gap and do not overlap: each offset is the one before plus width times
  // count, as with reserved152, whose 20 bytes lead to 172. The last entry ends at 1044 + 52 =
  // 1096, the size of the image. A field that is added or resized must keep this chain whole, with
  // unused bytes taken up by a reserved entry.
  static const std::vector<Field> table = {
      I32(index, 0), I32(filterPanelShown, 4), BYTES(name, 8, 16),
      I32(play.id, 24), I32V(play.type, 28, 5), I32(play.isProtected, 32),
      I32(play.jumpToStart, 36), I32(play.playPosition, 40), I32(play.direction, 44),
      I32(play.endMode, 48), I32(play.noControl, 52), I32(play.continueControllers, 56),
      I32V(play.filterType, 60, 3), F32(play.filterFrequency, 64), F32(play.filterQ, 68),
      F32(play.filterFrequencyDepth, 72), F32(play.filterQDepth, 76),
      I32(play.inputChannels, 80), BYTES(play.reserved84, 84, 8), PTR(play.waveMixCurve, 92),
      I32(play.soundingVoices, 96), I32(play.voiceLimit, 100), F32(play.level, 104),
      F32(play.waveMix, 108), I32(play.startOffset, 112), I32(play.gateOff, 116),
      BYTES(play.reserved120, 120, 4), F32(play.panLeft, 124), F32(play.panRightPrevious, 128),
      F32(play.panRight, 132), I32V(play.outputBus, 136, 2), I32V(play.inputPair, 140, 1),
      I32(play.dynamicLength, 144), I32(play.linkedZone, 148), BYTES(play.reserved152, 152, 20),
      I32(play.tableWriteLength, 172), I32(play.tableWriteSelect, 176),
      I32(play.tableWriteIndex, 180), F32(play.tableWriteValue, 184), I32(play.startCopy, 188),
      I32(play.start, 192), I32(play.end, 196), I32(play.length, 200), I32(play.range, 204),
      I32(play.absoluteStart, 208), I32(play.relativeStart, 212), I32(play.previousStart, 216),
      I32(play.baseLength, 220), I32(play.overdub, 224), F32(play.inputLevel, 228),
      F32(play.feedback, 232), F32(play.overdrive, 236), F32(play.erase, 240),
      I16(play.gateOn, 244), BYTES(play.reserved246, 246, 2), I32(play.autoSave, 248),
      PTR(play.waveTableA, 252), PTR(play.waveTableB, 256), BYTES(play.reserved260, 260, 4),
      PTR(play.relativeStartCurve, 264), PTR(play.lengthCurve, 268),
      PTR(play.absoluteStartCurve, 272), PTR(play.inputLevelCurve, 276),
      PTR(play.feedbackCurve, 280), PTR(play.overdriveCurve, 284),
      PTR(play.thresholdCurve, 288), PTR(play.fuzzCurve, 292), PTR(play.velocityCurve, 296),
      PTR(play.patternSelectCurve, 300), PTR(play.spiralCurve, 304),
      PTR(play.envelopeSelectCurve, 308), PTR(play.resonanceCurve, 312),
      PTR(play.resonanceDepthCurve, 316), PTR(play.panCurve, 320), PTR(play.tuningCurve, 324),
      PTR(play.levelCurve, 328), PTR(play.scrubCurve, 332), PTR(play.filterFrequencyCurve, 336),
      PTR(play.filterQCurve, 340), PTR(play.pattern, 344), PTR(play.patternElements, 348),
      I32(play.patternNumber, 352), I32(play.spiral, 356), F32(play.fuzz, 360),
      F32(play.resonance, 364), F32(play.resonanceDepth, 368), F32(play.levelPrevious, 372),
      F32(play.panLeftPrevious, 376), I32V(play.playMode, 380, 7), F32(play.pitchRatio, 384),
      I32(play.scrub, 388),
      PTR(ampEnvelope, 392), I32(ampEnvelopeIndex, 396), PTR(frequencyEnvelope, 400),
      I32(frequencyEnvelopeIndex, 404), PTR(qEnvelope, 408), I32(qEnvelopeIndex, 412),
      PTR(waveEnvelope, 416), I32(waveEnvelopeIndex, 420), I32(startUnits, 424),
      I32(startRemainder, 428), I32(lengthUnits, 432), I32(lengthRemainder, 436),
      I32(rangeUnits, 440), I32(rangeRemainder, 444), I32(transpose, 448), I32(fineTune, 452),
      I32(spiralSetting, 456), I32V(playModeSetting, 460, 9), I32(inputLevelSetting, 464),
      I32(levelSetting, 468), I32(feedbackSetting, 472), I32(overdriveSetting, 476),
      I32(gateOnSetting, 480), I32(copySource, 484), I32(fuzzSetting, 488), I32(panSetting, 492),
      I32(resonanceSetting, 496), I32(depthSetting, 500), I32(waveTableANumber, 504),
      I32(waveTableBNumber, 508), I32(waveEnvelopeNumber, 512), BYTES(reserved516, 516, 8),
      I32(waveMixTable, 524), I32(patternSetting, 528), BYTES(reserved532, 532, 4),
      I32(copyOffsetUnits, 536), I32(copyOffsetRemainder, 540), I32(copyLengthUnits, 544),
      I32(copyLengthRemainder, 548), BYTES(loadFileName, 552, 32), I32(recordingBase, 584),
      I32(relativeStartTable, 588), I32(lengthTable, 592), I32(absoluteStartTable, 596),
      I32(inputLevelTable, 600), I32(feedbackTable, 604), I32(overdriveTable, 608),
      I32(thresholdTable, 612), I32(patternSelectTable, 616), I32(spiralTable, 620),
      I32(fuzzTable, 624), I32(resonanceTable, 628), I32(resonanceDepthTable, 632),
      I32(panTable, 636), I32(tuningTable, 640), I32(levelTable, 644),
      I32(loadFileDataFork, 648), I32(noControlSetting, 652), I32(ampEnvelopeNumber, 656),
      I32(envelopeSelectTable, 660), I32(envelopeSelect, 664), I32(scrubSetting, 668),
      I32(scrubTable, 672), I32(usedInPreset, 676), I32(velocityTable, 680),
      PTR(loadFile, 684), I32(loadFileNumber, 688), I32(dynMode, 692), I32(dynListen, 696),
      I32(dynOffset, 700), I32(dynOnlyOne, 704), I32(dynMerge, 708), I32(dynLevel, 712),
      DYN(0), DYN(1), DYN(2), DYN(3), DYN(4), DYN(5), DYN(6), DYN(7),
      BYTES(dynReservedSlots, 780, 192), I32V(dynSlotsUsed, 972, 6), I32(continueSetting, 976),
      I32V(filterFrequencyIndex, 980, 42), I32(frequencyEnvelopeNumber, 984),
      I32V(filterQIndex, 988, 77), I32(qEnvelopeNumber, 992), I32(filterFrequencyTable, 996),
      I32(filterQTable, 1000), I32(filterFrequencyDepthSetting, 1004),
      I32(filterQDepthSetting, 1008), I32(inputChannelsSetting, 1012), I32(gateOffSetting, 1016),
      I32(reservedTableNumber, 1020), I32(playStereoFile, 1024), I32(loadOption, 1028),
      I32V(outputSetting, 1032, 3), I32V(inputSetting, 1036, 2), I32(colour, 1040),
      BYTES(reserved1044, 1044, 52),
  };
  return table;
}

// The vector's length is known only at run time, so the fixed-size span the encoder takes is built
// by hand from pointer and count. That is valid only while the count equals the size allocated
// above it.
std::vector<uint8_t> Encode(const ZoneRecord& zone) {
  std::vector<uint8_t> image(kZoneRecordSize);
  EncodeZoneRecord(zone, std::span<uint8_t, kZoneRecordSize>(image.data(), kZoneRecordSize));
  return image;
}

// The play fields are the image's bytes 24 to 391.
TEST(ZoneCodec, SizesOfTheImageAndThePlayFields) {
  EXPECT_EQ(kZoneRecordSize, 1096u);
  EXPECT_EQ(kVoiceZoneCopyOffset, 24u);
  EXPECT_EQ(kVoiceZoneCopySize, 368u);
  // The end of the play fields, 392, is also where ampEnvelope starts in ZoneLayout.
  EXPECT_EQ(kVoiceZoneCopyOffset + kVoiceZoneCopySize, 392u);
}

TEST(ZoneCodec, EveryFieldLiesAtItsOffset) {
  ZoneRecord zone{};
  // The zone must be filled before it is encoded, and the layout returned here belongs to this
  // fill, so image and expectation come from the same table.
  const std::vector<LayoutField> layout = FillFields(ZoneLayout(), zone);
  ExpectLayout(Encode(zone), layout);
}

TEST(ZoneCodec, DecodingAndEncodingAgainGivesTheSameImage) {
  ZoneRecord zone{};
  FillFields(ZoneLayout(), zone);
  const std::vector<uint8_t> image = Encode(zone);
  ZoneRecord decoded;
  const DecodeResult result = DecodeZoneRecord(image, decoded);
  ASSERT_TRUE(result.ok());
  // The message is evaluated only when the check fails, so clamped[0] is read only if at least one
  // field was clamped.
  EXPECT_FALSE(result.anyClamped()) << result.clamped[0];
  // The images are compared, not the records, because the records do differ: the filled zone holds
  // pointers and the decoded one has null in their place. Both must therefore encode to the same
  // bytes, with the decoded DynL slots relying on filePresent instead of file.
  EXPECT_EQ(Encode(decoded), image);
}

// Pointer slots of a stored zone, and the DynL slots in use whose pointer marks a file.
constexpr size_t kPointerSlots[] = {92,  252, 256, 264, 268, 272, 276, 280, 284, 288,
                                    292, 296, 300, 304, 308, 312, 316, 320, 324, 328,
                                    332, 336, 340, 344, 348, 392, 400, 408, 416, 684};
// Slot i has its marker at 716 + 8 * i. The order is that of dynSlots, so one index serves this
// array, the slots and the list of expected markers.
constexpr size_t kDynMarkers[] = {716, 724, 732, 740, 748, 756, 764, 772};

// The pointers named here are the members behind kPointerSlots, 30 in each list. A new pointer
// field has to be added to both, and to ZoneLayout.
void ExpectNoPointers(const ZoneRecord& z) {
  const auto& p = z.play;
  // A braced list in a range-for needs one common element type, hence the cast of each pointer to
  // const void*.
  for (const void* ptr :
       {static_cast<const void*>(p.waveMixCurve), static_cast<const void*>(p.waveTableA),
        static_cast<const void*>(p.waveTableB), static_cast<const void*>(p.relativeStartCurve),
        static_cast<const void*>(p.lengthCurve), static_cast<const void*>(p.absoluteStartCurve),
        static_cast<const void*>(p.inputLevelCurve), static_cast<const void*>(p.feedbackCurve),
        static_cast<const void*>(p.overdriveCurve), static_cast<const void*>(p.thresholdCurve),
        static_cast<const void*>(p.fuzzCurve), static_cast<const void*>(p.velocityCurve),
        static_cast<const void*>(p.patternSelectCurve), static_cast<const void*>(p.spiralCurve),
        static_cast<const void*>(p.envelopeSelectCurve),
        static_cast<const void*>(p.resonanceCurve),
        static_cast<const void*>(p.resonanceDepthCurve), static_cast<const void*>(p.panCurve),
        static_cast<const void*>(p.tuningCurve), static_cast<const void*>(p.levelCurve),
        static_cast<const void*>(p.scrubCurve), static_cast<const void*>(p.filterFrequencyCurve),
        static_cast<const void*>(p.filterQCurve), static_cast<const void*>(p.pattern),
        static_cast<const void*>(p.patternElements), static_cast<const void*>(z.ampEnvelope),
        static_cast<const void*>(z.frequencyEnvelope), static_cast<const void*>(z.qEnvelope),
        static_cast<const void*>(z.waveEnvelope), static_cast<const void*>(z.loadFile)})
    EXPECT_EQ(ptr, nullptr);
  // This holds for marked slots too: that a file was there is kept in filePresent, not in the
  // pointer.
  for (const auto& slot : z.dynSlots) EXPECT_EQ(slot.file, nullptr);
}

// A zone from a file with addresses in every pointer slot and garbage in every reserved byte.
TEST(ZoneCodec, StoredAddressesAreDroppedAndReservedBytesKept) {
  const std::vector<uint8_t> image = ReadHexFixture("zone-garbage.hex", kZoneRecordSize);
  ZoneRecord zone;
  const DecodeResult result = DecodeZoneRecord(image, zone);
  ASSERT_TRUE(result.ok());
  EXPECT_FALSE(result.anyClamped());
  ExpectNoPointers(zone);
  EXPECT_EQ(BoundedField(zone.name), "Stored zone");
  EXPECT_EQ(zone.play.type, kZoneDynL);
  EXPECT_EQ(zone.dynSlotsUsed, 3);
  // Slot 5 is marked although dynSlotsUsed is 3, so the markers of all eight slots are read,
  // whatever the number in use.
  const bool present[kDynSlotCount] = {true, false, true, false, false, true, false, false};
  for (int i = 0; i < kDynSlotCount; ++i) EXPECT_EQ(zone.dynSlots[i].filePresent, present[i]) << i;
  EXPECT_EQ(zone.dynSlots[2].fileNumber, 7);
  // Four different bytes make a wrong byte order visible: reversed, the value would be 0x04030201.
  EXPECT_EQ(zone.loadFileDataFork, 0x01020304);

  // The expectation starts from the stored bytes, so everything outside the pointer and marker
  // slots, the reserved garbage included, has to come back unchanged.
  std::vector<uint8_t> expected = image;
  for (size_t at : kPointerSlots) std::fill_n(expected.begin() + static_cast<ptrdiff_t>(at), 4, 0);
  for (size_t i = 0; i < std::size(kDynMarkers); ++i) {
    const auto at = expected.begin() + static_cast<ptrdiff_t>(kDynMarkers[i]);
    std::fill_n(at, 4, 0);
    // A marker is written as the big-endian number 1, whatever address was stored. Slot 2 becomes
    // 00 00 00 01 at 732 to 735, while slot 1, which is not present, stays four zeros at 724.
    if (present[i]) at[3] = 1;
  }
  EXPECT_EQ(Encode(zone), expected);
}

// Exactly one of the two member pointers is set, which the PLAY and SETTING macros see to. With
// both null the test would read through a null member pointer.
struct ZoneMendCase {
  const char* field;
  size_t offset;
  int32_t stored;
  int32_t expected;
  int32_t ZoneRecord::*settingField;  // null: the play field below
  int32_t VoiceZoneCopy::*playField;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ZoneMendCase. Without it, a case would be printed as raw bytes.
void PrintTo(const ZoneMendCase& c, std::ostream* os) { *os << c.field << " stored " << c.stored; }

class ZoneMend : public testing::TestWithParam<ZoneMendCase> {};

TEST_P(ZoneMend, OutOfRangeValuesAreMendedAndNoted) {
  const ZoneMendCase& c = GetParam();
  // Zero is accepted in every limited field, so the planted word is the only one that can be
  // mended, and the count below can be exact.
  std::vector<uint8_t> image(kZoneRecordSize, 0);
  PutWord(image, c.offset, static_cast<uint32_t>(c.stored));
  ZoneRecord zone;
  const DecodeResult result = DecodeZoneRecord(image, zone);
  ASSERT_TRUE(result.ok());
  const int32_t got = c.settingField ? zone.*c.settingField : zone.play.*c.playField;
  EXPECT_EQ(got, c.expected);
  // The decoder notes a mend under the bare member name, "type" and not "play.type". The macros
  // produce that same name with #name.
  EXPECT_EQ(result.WasClamped(c.field), c.stored != c.expected);
  // A filterQIndex of 250 is stored as 99 and counts once. A value at the limit, such as 99 for
  // filterFrequencyIndex, is kept and must not be noted.
  EXPECT_EQ(result.clampCount, c.stored != c.expected ? 1 : 0);
}

#define PLAY(name, off, stored, expected) ZoneMendCase{#name, off, stored, expected, nullptr, &VoiceZoneCopy::name}
#define SETTING(name, off, stored, expected) ZoneMendCase{#name, off, stored, expected, &ZoneRecord::name, nullptr}

// Two kinds of mending are covered. Fields that select something fall back to 0, so an
// outputSetting of 99 gives 0, not the highest choice. Indexes and counts move to the nearest
// limit: 100 gives 99, -5 gives 0, and 9 slots in use give 8. The play types are not one plain
// range, since 3, 5 and 6 are kept but 4 is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZoneMend,
    testing::Values(PLAY(type, 28, 4, 0), PLAY(type, 28, 7, 0), PLAY(type, 28, -1, 0),
                    PLAY(type, 28, 3, 3), PLAY(type, 28, 5, 5), PLAY(type, 28, 6, 6),
                    PLAY(playMode, 380, 10, 0), PLAY(playMode, 380, -1, 0),
                    PLAY(playMode, 380, 9, 9), SETTING(playModeSetting, 460, 12, 0),
                    SETTING(playModeSetting, 460, 8, 8), PLAY(filterType, 60, 5, 0),
                    PLAY(filterType, 60, -2, 0), PLAY(filterType, 60, 4, 4),
                    PLAY(outputBus, 136, 4, 0), PLAY(outputBus, 136, 3, 3),
                    PLAY(inputPair, 140, -1, 0), PLAY(inputPair, 140, 2, 2),
                    SETTING(outputSetting, 1032, 99, 0), SETTING(outputSetting, 1032, 1, 1),
                    SETTING(inputSetting, 1036, 4, 0), SETTING(inputSetting, 1036, 3, 3),
                    SETTING(filterFrequencyIndex, 980, 100, 99),
                    SETTING(filterFrequencyIndex, 980, -5, 0),
                    SETTING(filterFrequencyIndex, 980, 99, 99), SETTING(filterQIndex, 988, 250, 99),
                    SETTING(filterQIndex, 988, -1, 0), SETTING(filterQIndex, 988, 0, 0),
                    SETTING(dynSlotsUsed, 972, 9, 8), SETTING(dynSlotsUsed, 972, -3, 0),
                    SETTING(dynSlotsUsed, 972, 8, 8)));

struct FloatMendCase {
  const char* field;
  size_t offset;
  float VoiceZoneCopy::*member;
  float fresh;
};

void PrintTo(const FloatMendCase& c, std::ostream* os) { *os << c.field; }

class ZoneFloatMend : public testing::TestWithParam<FloatMendCase> {};

// NaN and both infinities give the new-zone value; the same image read with a finite value keeps it.
TEST_P(ZoneFloatMend, NonFiniteFloatsTakeTheNewZoneValue) {
  const FloatMendCase& c = GetParam();
  // 0.25 is exact in binary and differs from every fresh value in the cases below, so a decoder
  // that put in the default regardless would be caught.
  for (float stored : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity(), 0.25f}) {
    std::vector<uint8_t> image(kZoneRecordSize, 0);
    PutWord(image, c.offset, std::bit_cast<uint32_t>(stored));
    ZoneRecord zone;
    const DecodeResult result = DecodeZoneRecord(image, zone);
    const bool finite = std::isfinite(stored);
    EXPECT_FLOAT_EQ(zone.play.*c.member, finite ? stored : c.fresh) << c.field;
    EXPECT_EQ(result.WasClamped(c.field), !finite) << c.field;
  }
}

#define FLOAT(name, off, fresh) FloatMendCase{#name, off, &VoiceZoneCopy::name, fresh}

// These are the F32 entries of ZoneLayout, all 20 of them, with the same offsets. The fresh value
// is often not zero: a stored NaN gives 0.1 for filterFrequency and 128 for resonance.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZoneFloatMend,
    testing::Values(FLOAT(filterFrequency, 64, 0.1f), FLOAT(filterQ, 68, 0.8f),
                    FLOAT(filterFrequencyDepth, 72, 0.0f), FLOAT(filterQDepth, 76, 0.0f),
                    FLOAT(level, 104, 1.0f), FLOAT(waveMix, 108, 0.0f), FLOAT(panLeft, 124, 1.0f),
                    FLOAT(panRightPrevious, 128, 1.0f), FLOAT(panRight, 132, 1.0f),
                    FLOAT(tableWriteValue, 184, 0.0f), FLOAT(inputLevel, 228, 1.0f),
                    FLOAT(feedback, 232, 1.0f), FLOAT(overdrive, 236, 0.0f), FLOAT(erase, 240, 0.0f),
                    FLOAT(fuzz, 360, 0.0f), FLOAT(resonance, 364, 128.0f),
                    FLOAT(resonanceDepth, 368, 0.0f), FLOAT(levelPrevious, 372, 1.0f),
                    FLOAT(panLeftPrevious, 376, 1.0f), FLOAT(pitchRatio, 384, 1.0f)));

TEST(ZoneCodec, AShortImageChangesNothing) {
  const std::vector<uint8_t> image(kZoneRecordSize - 1, 0x11);
  ZoneRecord zone;
  // The fill differs from the image's 0x11, so even a partly decoded record would show in the
  // comparison.
  std::memset(&zone, 0xA5, sizeof zone);
  ZoneRecord before;
  // Copied as bytes because memcmp below also looks at padding, which a plain assignment need not
  // carry over.
  std::memcpy(&before, &zone, sizeof zone);
  const DecodeResult result = DecodeZoneRecord(image, zone);
  EXPECT_EQ(result.status, DecodeStatus::ShortImage);
  EXPECT_EQ(std::memcmp(&zone, &before, sizeof zone), 0);
}

}  // namespace
