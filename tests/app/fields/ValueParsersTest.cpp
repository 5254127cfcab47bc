// The locale-free readers of typed numbers: leading integers that saturate, thousandths exact
// from their digits, floats whatever the locale.
#include <clocale>
#include <cstdio>
#include <gtest/gtest.h>
#include <locale>
#include <string>

#include "app/fields/ValueParsers.h"

namespace {

// Tables of text and expected value are run through the integer, thousandths and float readers,
// and a sweep checks that printed thousandths read back unchanged. The readers take the leading
// part that forms a number, ignore what follows and give 0 when there is none. The last test
// changes the process-wide locales and has to put them back.
TEST(ValueParsers, LeadingIntegerTakesTheLongestPrefixAndSaturates) {
  struct Case {
    const char* text;
    int32_t expected;
  };
  const Case cases[] = {
      {"12ab", 12}, {"-", 0}, {"", 0}, {"abc", 0}, {"-42x", -42}, {"007", 7}, {"1.9", 1},
      {"2147483647", INT32_MAX}, {"2147483648", INT32_MAX}, {"-2147483648", INT32_MIN},
      {"99999999999999999999999999", INT32_MAX}, {"-99999999999999999999999999", INT32_MIN},
      {"--5", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseLeadingInteger(c.text), c.expected) << c.text;
}

TEST(ValueParsers, ThousandthsComeExactlyFromTheDigits) {
  struct Case {
    const char* text;
    int32_t expected;
  };
  // Digits past the third are dropped, not rounded, so 1.2345 gives 1234, and a second point ends
  // the number. Values such as 0.29 and 4.35 have no exact binary form, so truncating a scaled
  // double could lose a thousandth.
  const Case cases[] = {
      {"0.25", 250},   {"1.2345", 1234}, {"-1.2345", -1234}, {".5", 500},    {"-.001", -1},
      {".", 0},        {"-", 0},         {"1.2.3", 1200},    {"x", 0},       {"0.29", 290},
      {"4.35", 4350},  {"2147483.647", INT32_MAX}, {"2147484", INT32_MAX},
      {"-2147483.648", INT32_MIN}, {"99999999999999999", INT32_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseThousandths(c.text), c.expected) << c.text;
}

TEST(ValueParsers, EveryThousandthShownAsFourPointThreeReadsBackAsItself) {
  char text[32];
  for (int32_t v = -200000; v <= 200000; ++v) {
    std::snprintf(text, sizeof text, "%4.3f", v / 1000.0);
    ASSERT_EQ(ParseThousandths(text), v) << text;
  }
}

// A decimal comma for the program's C++ locale, whatever the machine has installed.
struct DecimalComma : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

TEST(ValueParsers, FloatsReadTheSameUnderADecimalCommaLocale) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied at once, because a later setlocale call may overwrite the string returned here.
  const std::string saved = previous != nullptr ? previous : "C";
  // The locale takes ownership of the facet, so it needs no delete.
  const std::locale savedGlobal =
      std::locale::global(std::locale(std::locale::classic(), new DecimalComma));
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
  struct Case {
    const char* text;
    float expected;
  };
  // The comma ends the number even under a comma locale, so "1,5" reads as 1.
  const Case cases[] = {{"1.5", 1.5f}, {"0.125abc", 0.125f}, {".", 0.0f}, {"3.", 3.0f},
                        {".25", 0.25f}, {"1,5", 1.0f}, {"-2.5", -2.5f}, {"", 0.0f}};
  // EXPECT lets a failing case carry on to the lines that restore both locales.
  for (const Case& c : cases) EXPECT_EQ(ParseLeadingFloat(c.text), c.expected) << c.text;
  std::setlocale(LC_NUMERIC, saved.c_str());
  std::locale::global(savedGlobal);
}

}  // namespace
