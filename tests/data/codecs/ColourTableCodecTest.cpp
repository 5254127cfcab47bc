// The colour tables' file image and the user's copies in the preferences folder: the bytes
// of the image, images that are refused, a copy read over the palette, and a written copy
// replacing the old one whole.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/codecs/ColourTableCodec.h"
#include "data/setup/ColourTableFiles.h"
#include "tests/support/TempFolder.h"

namespace {

std::array<uint8_t, kColourTableImageSize> Encoded(const RGBColor (&table)[kColourTableSize]) {
  std::array<uint8_t, kColourTableImageSize> image{};
  EncodeColourTable(table, image);
  return image;
}

TEST(ColourTableCodec, WritesCountAndNumberedEntriesBigEndian) {
  RGBColor table[kColourTableSize] = {};
  // All six bytes differ, so swapped bytes or swapped colour channels would show in the image.
  table[1] = RGBColor{0x1234, 0x5678, 0x9ABC};
  const auto image = Encoded(table);
  const std::vector<uint8_t> head(image.begin(), image.begin() + 24);
  EXPECT_EQ(head, (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0x00, 0xFE,              // seed, flags, count - 1
                                        0, 0, 0, 0, 0, 0, 0, 0,                     // entry 0
                                        0, 1, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}));  // entry 1
  // The count field holds 254 for 255 entries, so the last entry is number 254. Its number ends at
  // byte 8 + 8 * 254 + 1 = 2041, after the 8-byte head.
  EXPECT_EQ(image[8 + 8 * 254 + 1], 254);
}

TEST(ColourTableCodec, RefusesImagesThatAreNotAWholeTable) {
  RGBColor original[kColourTableSize] = {};
  original[7] = RGBColor{1, 2, 3};
  auto image = Encoded(original);
  RGBColor table[kColourTableSize] = {};
  // Differs from the colour in the image, so a decoder that stores entries before it has checked
  // them all would be noticed.
  table[7] = RGBColor{9, 9, 9};

  EXPECT_EQ(DecodeColourTable(std::span<const uint8_t>(image.data(), image.size() - 1), table).status,
            DecodeStatus::ShortImage);
  auto wrongCount = image;
  // Claims 17 entries (0x10 + 1) while the image still has its full length.
  wrongCount[7] = 0x10;
  EXPECT_EQ(DecodeColourTable(wrongCount, table).status, DecodeStatus::Damaged);
  auto wrongNumber = image;
  // Entry 100 now carries the number 99, so the entry numbers no longer run in order.
  wrongNumber[8 + 8 * 100 + 1] = 99;
  EXPECT_EQ(DecodeColourTable(wrongNumber, table).status, DecodeStatus::Damaged);
  EXPECT_EQ(table[7].red, 9) << "a refused image changes nothing";

  // The unspoiled image decodes, which shows that the refusals above came from the damage alone.
  EXPECT_TRUE(DecodeColourTable(image, table).ok());
  EXPECT_EQ(table[7].blue, 3);
}

TEST(ColourTableFiles, AUserCopyIsReadOverThePaletteAndWrittenWhole) {
  TempFolder folder;
  const char* before = std::getenv("XDG_CONFIG_HOME");
  // The text is copied because setenv may invalidate the pointer getenv returned; later that
  // pointer is only compared with null.
  const std::string saved = before != nullptr ? before : "";
  setenv("XDG_CONFIG_HOME", folder.path.c_str(), 1);
  // The folder is still empty, so this loads the plain palette to compare with.
  ReadColourTables();
  const RGBColor palette = gZoneColours[5];
  EXPECT_EQ(gZoneColours[0].red, 0xFFFF);
  EXPECT_NE(palette.red + palette.green + palette.blue, 0);

  gZoneColours[5] = RGBColor{1, 2, 3};
  ASSERT_EQ(WriteColourTable(ColourTableKind::Zones), 0);
  ReadColourTables();
  EXPECT_EQ(gZoneColours[5].green, 2);
  // Both tables start from the same palette, so the zone colour saved earlier also serves for the
  // controller table.
  EXPECT_EQ(gControllerColours[5].green, palette.green) << "the other table keeps the palette";

  // A damaged copy leaves the palette.
  const std::string path = folder.path + "/Vorn X/" + kControllerColoursFileName;
  // The temporary stream closes at the end of this statement, so the bytes are on file before the
  // tables are read again.
  std::ofstream(path, std::ios::binary) << "not a colour table";
  ReadColourTables();
  EXPECT_EQ(gControllerColours[5].green, palette.green);
  // An unset variable and an empty one are different states, so each is put back as it was found.
  if (before != nullptr) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
