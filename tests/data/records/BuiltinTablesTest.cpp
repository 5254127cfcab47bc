/*
 * Builds the tables and filter curves and compares the global arrays with values worked out by
 * hand. Every test calls the builder it needs itself, so none relies on another having run before.
 * The random shape draws on the shared generator, so the tests of its values set the seed before
 * they build.
 */
#include "data/records/BuiltinTables.h"

#include <gtest/gtest.h>

#include <cmath>

#include "data/records/FilterCurves.h"
#include "data/codecs/MacRoman.h"
#include "data/records/Random.h"

TEST(BuiltinTables, DefaultTableIsTheIdentity) {
  BuildBuiltinTables();
  EXPECT_EQ(BoundedField(gDefaultTable.name), "Default Table");
  EXPECT_EQ(gDefaultTable.length, 128);
  // The values run on past the length of 128: entries 128 and 511 must still hold their own index.
  for (int i : {0, 1, 64, 127, 128, 511}) EXPECT_EQ(gDefaultTable.values[i], float(i)) << i;
}

TEST(BuiltinTables, ShapesHoldTheirSixteenValuesAndZeroBeyond) {
  BuildBuiltinTables();
  struct Case {
    const TableRecord* table;
    int index;
    float value;
  };
  // The points sit where the shapes turn. The saw is 8 times the index, so entry 15 is 120, and
  // the square jumps from 0 at entry 7 to 127 at entry 8.
  const Case cases[] = {
      {&gSineShapeTable, 0, 0},      {&gSineShapeTable, 7, 112},   {&gSineShapeTable, 8, 127},
      {&gSineShapeTable, 9, 111},    {&gSineShapeTable, 15, 15},   {&gSawShapeTable, 0, 0},
      {&gSawShapeTable, 1, 8},       {&gSawShapeTable, 15, 120},   {&gSquareShapeTable, 0, 0},
      {&gSquareShapeTable, 7, 0},    {&gSquareShapeTable, 8, 127}, {&gSquareShapeTable, 15, 127},
  };
  for (const Case& c : cases) EXPECT_EQ(c.table->values[c.index], c.value) << c.index;

  for (const TableRecord* t :
       {&gSineShapeTable, &gSawShapeTable, &gSquareShapeTable, &gRandomShapeTable}) {
    EXPECT_EQ(t->length, 16);
    EXPECT_EQ(t->name[0], '\0');
    for (int i = 16; i < kTableValueCount; ++i) ASSERT_EQ(t->values[i], 0.0f) << i;
  }
}

TEST(BuiltinTables, RandomShapeLiesBelow128InStepsOfOneFiveHundredTwelfth) {
  for (uint32_t seed : {1u, 2u, 77u, 123456u}) {
    SetRandomSeed(seed);
    BuildBuiltinTables();
    for (int i = 0; i < 16; ++i) {
      const float v = gRandomShapeTable.values[i];
      EXPECT_GE(v, 0.0f);
      EXPECT_LT(v, 128.0f);
      // A draw r becomes (r + 32768) / 512, at most 65535 / 512, just below 128. Dividing by a
      // power of two is exact here, so v * 512 must be a whole number.
      EXPECT_EQ(v * 512.0f, std::floor(v * 512.0f)) << v;
    }
  }
  // The shape follows from the generator's state: the same seed gives the same values.
  SetRandomSeed(99);
  BuildBuiltinTables();
  float first[16];
  std::copy(gRandomShapeTable.values, gRandomShapeTable.values + 16, first);
  // Draws once by hand from the same seed: the builder may not use up a number before the shape's
  // first value.
  SetRandomSeed(99);
  const int16_t r0 = Random();
  EXPECT_EQ(first[0], (r0 + 32768) / 512.0f);
  SetRandomSeed(99);
  BuildBuiltinTables();
  for (int i = 0; i < 16; ++i) EXPECT_EQ(gRandomShapeTable.values[i], first[i]);
}

TEST(FilterCurves, TwoStraightPiecesEach) {
  BuildFilterCurves();
  struct Case {
    int index;
    float freq;
    float q;
  };
  // The pieces meet between entries 49 and 50. The frequency rises by 0.14 / 49 per entry, then by
  // 0.004: entry 99 is 0.142 + 49 * 0.004 = 0.338. Q rises by 0.004, then by 0.002.
  const Case cases[] = {
      {0, 0.001f, 0.7f},       {1, 0.0038571429f, 0.704f}, {49, 0.141f, 0.896f},
      {50, 0.142f, 0.9f},      {51, 0.146f, 0.902f},    {99, 0.338f, 0.998f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(gFilterFreqCurve[c.index], c.freq) << c.index;
    EXPECT_FLOAT_EQ(gFilterQCurve[c.index], c.q) << c.index;
  }
}
