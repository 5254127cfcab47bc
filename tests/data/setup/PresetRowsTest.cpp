// The Presets list's rows byte for byte: each writer's own spacing of the mode-0 and mode-4
// rows, the shared rows of modes 1 to 3, the empty slot, and what bad Preset fields give.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/codecs/MacRoman.h"
#include "data/setup/PresetRows.h"

namespace {

PresetRecord Preset(const char* name, int32_t mode, const char* file) {
  PresetRecord p{};
  SetField(p.name, name);
  SetField(p.sampleFileName, file);
  p.sampleFileMode = mode;
  return p;
}

TEST(PresetRows, EachWriterWritesItsOwnModeZeroAndModeFourRows) {
  using W = PresetRowWriter;
  struct Case {
    W writer;
    const char* none;
    const char* cleared;
  };
  const Case cases[] = {
      {W::SetupRead, " 12     Bass                -            ---          ",
       " 12     Bass                x            ---         "},
      {W::ModeChoice, " 12     Bass                -            ---          ",
       " 12     Bass                x            ---           "},
      {W::Link, " 12     Bass                -             ---           ",
       " 12     Bass                x             ---         "},
      {W::Store, " 12     Bass                -             ---         ",
       " 12     Bass                x             ---         "},
      {W::StoreAs, " 12     Bass                -            ---           ",
       " 12     Bass                x            ---          "},
      // Writers of new or unlinked Presets only: one row whatever the mode.
      {W::ListCreation, " 12     Bass                -             ---", " 12     Bass                -             ---"},
      {W::DoubleClickNew, " 12     Bass                -             ---           ",
       " 12     Bass                -             ---           "},
      {W::Renewed, " 12     Bass                 -            ---           ",
       " 12     Bass                 -            ---           "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.writer));
    const PresetRecord none = Preset("Bass", 0, "kick.aif");
    const PresetRecord cleared = Preset("Bass", 4, "kick.aif");
    EXPECT_EQ(PresetRow(&none, 11, c.writer), c.none);
    EXPECT_EQ(PresetRow(&cleared, 11, c.writer), c.cleared);
    EXPECT_EQ(PresetRow(nullptr, 11, c.writer), " 12     empty preset        -             ---           ");
  }
}

TEST(PresetRows, ModesOneToThreeShowTheirMarkAndFileName) {
  for (const PresetRowWriter writer : {PresetRowWriter::SetupRead, PresetRowWriter::ModeChoice,
                                       PresetRowWriter::Link, PresetRowWriter::Store, PresetRowWriter::StoreAs}) {
    const PresetRecord whole = Preset("Lead", 1, "kick.aif");
    const PresetRecord blocks = Preset("Lead", 2, "kick.aif");
    const PresetRecord fill = Preset("Lead", 3, "abcdefghijklmnopqrstuvw");
    EXPECT_EQ(PresetRow(&whole, 0, writer), "  1     Lead                \xa5   kick.aif                ");
    EXPECT_EQ(PresetRow(&blocks, 127, writer), "128     Lead                \xbc   kick.aif                ");
    EXPECT_EQ(PresetRow(&fill, 9, writer), " 10     Lead                \xbf   abcdefghijklmnopqrstuvw ");
  }
}

// A Preset read from a file may hold any bytes: a mode outside 0..4 writes the mode-0 row, and a
// name or file name without its terminator is cut at its field.
TEST(PresetRows, BadFieldsGiveTheModeZeroRowAndNamesCutAtTheirField) {
  for (const int32_t mode : {-1, 5, 1 << 30}) {
    const PresetRecord p = Preset("Odd", mode, "x");
    EXPECT_EQ(PresetRow(&p, 2, PresetRowWriter::Store), "  3     Odd                 -             ---         ") << mode;
  }
  PresetRecord full = Preset("", 1, "");
  std::memset(full.name, 'N', sizeof full.name);
  std::memset(full.sampleFileName, 'F', sizeof full.sampleFileName);
  EXPECT_EQ(PresetRow(&full, 0, PresetRowWriter::Link),
            "  1     NNNNNNNNNNNNNNNN    \xa5   " + std::string(sizeof full.sampleFileName, 'F'));
}

}  // namespace
