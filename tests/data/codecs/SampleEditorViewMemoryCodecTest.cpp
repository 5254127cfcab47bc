/*
 * Checks how a SampleEditorViewMemory is laid out as bytes and read back. The first test builds a
 * record and its expected layout side by side, so each value is set and listed in one place. The
 * second decodes a stored image, spot-checks fields and encodes it again, expecting the same bytes
 * except for a mended play mode and zeroed pointer slots. The last contrasts the strict decoder,
 * which refuses a short image, with the one for cut images, which takes what is there. The zone at
 * the end of the record goes by the rules of the zone codec.
 */
#include "data/codecs/SampleEditorViewMemoryCodec.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "data/codecs/ZoneCodec.h"
#include "tests/data/HexFixture.h"
#include "tests/data/RecordLayout.h"

namespace {

using Image = std::array<uint8_t, kSampleEditorViewMemorySize>;

std::unique_ptr<Image> Encode(const SampleEditorViewMemory& memory) {
  auto image = std::make_unique<Image>();
  // The filler makes a byte that the encoder skips come out as 0xCC instead of passing for a
  // written zero.
  image->fill(0xCC);
  EncodeSampleEditorViewMemory(memory, *image);
  return image;
}

// Four 16-bit values, 8 bytes in the order top, left, bottom, right. A top of 30 and a left of 45
// begin 00 1E 00 2D.
std::vector<uint8_t> RectBytes(int16_t top, int16_t left, int16_t bottom, int16_t right) {
  std::vector<uint8_t> bytes;
  for (int16_t v : {top, left, bottom, right}) {
    const std::vector<uint8_t> w = Word(static_cast<uint16_t>(v), 2);
    bytes.insert(bytes.end(), w.begin(), w.end());
  }
  return bytes;
}

TEST(SampleEditorViewMemoryCodec, EveryFieldLandsAtItsOffsetAndTheZoneKeepsNoAddress) {
  auto memory = std::make_unique<SampleEditorViewMemory>();
  SampleEditorState& s = memory->state;
  memory->used = 7;
  s.waveformRect = Rect{30, 45, 240, 528};
  std::vector<LayoutField> layout = {{"used", 0, Word(7)}, {"waveform rectangle", 4, RectBytes(30, 45, 240, 528)}};
  // The per-column arrays lie one after another, not interleaved: 4 bytes of peaks from 12, one
  // selection byte from 8212, and 6 bytes of colour from 10260. Values derived from c make a
  // shifted column visible.
  for (int c = 0; c < kSampleColumns; ++c) {
    s.columnPeaks[c][0] = static_cast<int16_t>(c);
    s.columnPeaks[c][1] = static_cast<int16_t>(-c);
    s.columnSelected[c] = static_cast<uint8_t>(c % 3);
    s.columnColour[c] = RGBColor{static_cast<uint16_t>(c), static_cast<uint16_t>(c + 1), static_cast<uint16_t>(0xF000 + c)};
    const std::string n = std::to_string(c);
    // Both peaks are packed into one expected word, first peak in the upper half. Column 1 gives
    // 0x0001FFFF. The cast to 16 bits is needed, because the sign bits of -c would otherwise
    // overwrite the upper half.
    layout.push_back({"peaks " + n, 12 + 4 * static_cast<size_t>(c), Word(static_cast<uint32_t>((c << 16) | (static_cast<uint16_t>(-c))))});
    layout.push_back({"selected " + n, 8212 + static_cast<size_t>(c), Word(static_cast<uint32_t>(c % 3), 1)});
    // Red and green form one word and blue follows as 2 bytes, so column 5 reads 0005 0006 F005.
    // Starting blue at 0xF000 keeps it apart from the other two.
    std::vector<uint8_t> colour = Word(static_cast<uint32_t>((c << 16) | (c + 1)));
    const std::vector<uint8_t> blue = Word(static_cast<uint32_t>(0xF000 + c), 2);
    colour.insert(colour.end(), blue.begin(), blue.end());
    layout.push_back({"colour " + n, 10260 + 6 * static_cast<size_t>(c), colour});
  }
  s.overviewMarker = Rect{300, 45, 314, 79};
  layout.push_back({"overview marker", 22548, RectBytes(300, 45, 314, 79)});
  s.selection.rect = Rect{30, 80, 240, 100};
  layout.push_back({"selection rectangle", 22620, RectBytes(30, 80, 240, 100)});
  // Ties a 32-bit field to its offset. The pointers reach into memory->state, so writing through
  // them fills the record that is encoded below.
  struct Word32 {
    const char* name;
    size_t offset;
    int32_t* field;
  };
  const Word32 words[] = {
      {"frames per column", 8204, &s.framesPerColumn}, {"drawn view start", 8208, &s.drawnViewStart},
      {"marker offset", 22556, &s.markerOffset},       {"view start", 22560, &s.viewStart},
      {"reserved", 22564, &s.reserved0},               {"view length", 22568, &s.viewLength},
      {"reserved 1", 22572, &s.reserved1[0]},          {"reserved 5", 22588, &s.reserved1[4]},
      {"clipboard file", 22592, &s.clipboardFile},     {"clipboard frames", 22596, &s.clipboardFrames},
      {"undo file", 22600, &s.undo.file},               {"undo state", 22604, &s.undo.state},
      {"undo start", 22608, &s.undo.start},             {"undo count", 22612, &s.undo.count},
      {"selection exists", 22616, &s.selection.exists}, {"selection start", 22628, &s.selection.startFrame},
      {"selection length", 22632, &s.selection.lengthFrames}, {"cursor column", 22636, &s.cursorColumn},
      {"play column", 22640, &s.playColumn},           {"cursor", 22644, &s.cursor},
      {"line shown", 22648, &s.playLineShown},         {"return cursor", 22652, &s.recordReturn.cursor},
      {"return column", 22656, &s.recordReturn.cursorColumn},
  };
  // The four bytes of each value differ, and so do the values: 0x01020304, then 0x02030405, up to
  // 0x1718191A without a carry. Swapped bytes and swapped fields both show.
  uint32_t value = 0x01020304;
  for (const Word32& w : words) {
    *w.field = static_cast<int32_t>(value);
    layout.push_back({w.name, w.offset, Word(value)});
    value += 0x01010101;
  }
  // Fills the three reserved words between the two in the table, at 22576, 22580 and 22584, with
  // negative values.
  for (int i = 1; i < 4; ++i) {
    s.reserved1[i] = -i;
    layout.push_back({"reserved " + std::to_string(i + 1), 22572 + 4 * static_cast<size_t>(i), Word(static_cast<uint32_t>(-i))});
  }
  float curve = 0.0f;
  s.zone.play.id = 0x1234;
  s.zone.play.start = 1000;
  s.zone.play.waveTableA = &curve;
  s.zone.play.filterQCurve = &curve;
  std::array<uint8_t, kZoneRecordSize> zone{};
  // The expected zone bytes come from the zone encoder itself, so this test pins where the zone
  // lies and leaves its inner layout to that codec.
  EncodeZoneRecord(s.zone, zone);
  // Checked directly because both sides of the layout comparison use the same encoder: an address
  // written by it would match itself.
  EXPECT_EQ(ReadWord(zone, 252), 0u) << "a pointer slot";
  layout.push_back({"audition zone", 22660, std::vector<uint8_t>(zone.begin(), zone.end())});
  ExpectLayout(*Encode(*memory), layout);
}

TEST(SampleEditorViewMemoryCodec, AFileImageReadsItsFieldsAndTheZoneComesBackMendedWithoutPointers) {
  const std::vector<uint8_t> image = ReadHexFixture("view-memory.hex", kSampleEditorViewMemorySize);
  auto memory = std::make_unique<SampleEditorViewMemory>();
  const DecodeResult result = DecodeSampleEditorViewMemory(image, *memory);
  ASSERT_TRUE(result.ok());
  // The name comes from the zone inside the record, so what its decoding mends is passed up to the
  // caller's result.
  EXPECT_TRUE(result.WasClamped("playMode"));
  const SampleEditorState& s = memory->state;
  EXPECT_EQ(memory->used, 1);
  EXPECT_EQ(s.waveformRect.right, 528);
  EXPECT_EQ(s.columnPeaks[0][1], -256);
  EXPECT_EQ(s.columnPeaks[2047][0], 32767);
  EXPECT_EQ(s.columnPeaks[2047][1], -32768);
  EXPECT_EQ(s.columnSelected[0], 1);
  EXPECT_EQ(s.columnColour[0].green, 0x5678);
  EXPECT_EQ(s.overviewMarker.bottom, 314);
  EXPECT_EQ(s.viewStart, 1000);
  // Reserved words are kept as they were stored, not cleared.
  EXPECT_EQ(s.reserved0, static_cast<int32_t>(0xDEADBEEF));
  EXPECT_EQ(s.viewLength, 4000);
  EXPECT_EQ(s.reserved1[4], 7);
  EXPECT_EQ(s.undo.count, 5);
  EXPECT_EQ(s.selection.startFrame, 2000);
  EXPECT_EQ(s.selection.lengthFrames, 500);
  EXPECT_EQ(s.selection.rect.left, 80);
  EXPECT_EQ(s.cursor, 2500);
  EXPECT_EQ(s.recordReturn.cursorColumn, 123);
  EXPECT_EQ(s.zone.play.start, 1000);
  EXPECT_EQ(s.zone.play.playMode, 0);
  EXPECT_EQ(s.zone.play.waveMixCurve, nullptr);
  EXPECT_EQ(s.zone.play.waveTableB, nullptr);
  EXPECT_EQ(s.zone.play.filterQCurve, nullptr);
  EXPECT_EQ(s.zone.play.pattern, nullptr);
  // Written again: the same bytes, but for the mended play mode and the addresses.
  std::vector<uint8_t> expected = image;
  // The play mode lies 380 bytes into the zone, which starts at 22660. Decoding made it 0, so that
  // is what gets written back.
  PutWord(expected, 23040, 0);
  // Pointer slots at 92, 252 and 256 of the zone. The loop and the line after it clear a run of 21
  // more, from 264 to 344. The word at 260 is not among them and has to come back as stored.
  for (size_t at : {22752u, 22912u, 22916u}) PutWord(expected, at, 0);
  for (size_t at = 22924; at <= 23000; at += 4) PutWord(expected, at, 0);
  PutWord(expected, 23004, 0);
  const auto again = Encode(*memory);
  EXPECT_EQ(std::vector<uint8_t>(again->begin(), again->end()), expected);
}

TEST(SampleEditorViewMemoryCodec, AShortImageChangesNothingAndACutOneLaysWhatArrivedOverTheMemory) {
  const std::vector<uint8_t> image = ReadHexFixture("view-memory.hex", kSampleEditorViewMemorySize);
  auto memory = std::make_unique<SampleEditorViewMemory>();
  // Marker values on either side of the later cut: the view length lies before byte 22572, the
  // cursor after it at 22644.
  memory->state.viewLength = 99;
  memory->state.cursor = 77;
  EXPECT_EQ(DecodeSampleEditorViewMemory(std::span(image).first(kSampleEditorViewMemorySize - 1), *memory).status,
            DecodeStatus::ShortImage);
  EXPECT_EQ(memory->used, 0);
  EXPECT_EQ(memory->state.viewLength, 99);
  // The file ends after the view length: the fields that came are read, the rest stay.
  DecodeCutSampleEditorViewMemory(std::span(image).first(22572), *memory);
  // The bytes end right after the view length, at 22568 + 4. The cursor's 77 survives because this
  // decoder writes into the existing record without resetting it first.
  EXPECT_EQ(memory->used, 1);
  EXPECT_EQ(memory->state.viewLength, 4000);
  EXPECT_EQ(memory->state.cursor, 77);
}

}  // namespace
