/*
 * Checks conversion between Mac Roman bytes and UTF-8 in both directions, and the helpers that
 * read, fill and cut names of limited size. Text that can't be converted must yield a question
 * mark and raise the lossy flag.
 */
#include "data/codecs/MacRoman.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(MacRoman, EveryByteRoundTripsThroughUtf8) {
  for (int b = 0; b < 256; ++b) {
    // The count-and-character constructor keeps byte 0 as a string of length 1, so zero is tested
    // too.
    const std::string one(1, static_cast<char>(b));
    // Starts at the wrong answer, so the check below fails if the converter never writes the flag.
    bool lossy = true;
    EXPECT_EQ(Utf8ToMacRoman(MacRomanToUtf8(one), &lossy), one) << "byte " << b;
    EXPECT_FALSE(lossy) << "byte " << b;
  }
}

TEST(MacRoman, MarksUsedInListsMapToTheirCharacters) {
  struct Case { uint8_t byte; const char* utf8; };
  const Case cases[] = {
      {0xA5, "\u2022"},  // bullet: item in use
      {0xB7, "\u2211"},  // LSes zone letter
      {0xBC, "\u00BA"},
      {0xBF, "\u00F8"},
      {0xB0, "\u221E"},
      {0x41, "A"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MacRomanToUtf8(std::string(1, static_cast<char>(c.byte))), c.utf8)
        << std::hex << int(c.byte);
  }
}

TEST(MacRoman, TextWithoutMacRomanFormBecomesQuestionMarkAndIsReported) {
  const struct { const char* utf8; const char* macRoman; bool lossy; } cases[] = {
      {"Zone \u00C4", "Zone \x80", false},
      {"\u4E2D1", "?1", true},          // CJK has no Mac Roman form
      {"a\xFF" "b", "a?b", true},       // malformed UTF-8
      {"\xE2\x82", "?", true},          // cut sequence
  };
  for (const auto& c : cases) {
    bool lossy = !c.lossy;
    EXPECT_EQ(Utf8ToMacRoman(c.utf8, &lossy), c.macRoman) << c.utf8;
    EXPECT_EQ(lossy, c.lossy) << c.utf8;
  }
}

TEST(MacRoman, BoundedFieldNeverRunsPastItsField) {
  // The bytes right behind name would show up in the result if reading ran past the 16th
  // character.
  struct { char name[16]; char after[4]; } fields;
  std::memset(fields.name, 'x', sizeof fields.name);  // no terminator
  std::memcpy(fields.after, "BAD", 4);
  EXPECT_EQ(BoundedField(fields.name), std::string(16, 'x'));

  SetField(fields.name, "A much longer name than fits");
  // Fifteen characters survive, since the last byte is kept for the terminator.
  EXPECT_EQ(BoundedField(fields.name), "A much longer n");
  EXPECT_EQ(fields.name[15], '\0');
}

TEST(MacRoman, Str63IsCutAt63Bytes) {
  EXPECT_EQ(CutToStr63(std::string(80, 'a')).size(), 63u);
  EXPECT_EQ(CutToStr63("short"), "short");
}
