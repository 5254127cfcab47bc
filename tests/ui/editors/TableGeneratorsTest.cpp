// The Table generators' formulas on working copies, values worked out by hand: ramps and the
// triangle for several lengths, random values with and without marks, interpolation.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "data/records/TableRecord.h"
#include "ui/editors/TableGenerators.h"

namespace {

std::vector<float> Filled(float value) { return std::vector<float>(kTableValueCount, value); }

TEST(TableGenerators, RampsRiseAndFallOverEveryLength) {
  struct Case {
    int32_t n;
    int32_t index;
    float up;
  };
  // 127 i / (n - 1): over 128 values the whole numbers, over 512 steps of 127/511.
  const Case cases[] = {{2, 1, 127.0f}, {3, 1, 63.5f}, {7, 3, 63.5f}, {128, 5, 5.0f}, {128, 127, 127.0f},
                        {512, 1, 127.0f / 511.0f}, {512, 511, 127.0f}};
  for (const Case& c : cases) {
    std::vector<float> up = Filled(-1.0f);
    std::vector<float> down = Filled(-1.0f);
    RampUp(up.data(), c.n);
    RampDown(down.data(), c.n);
    EXPECT_FLOAT_EQ(up[0], 0.0f) << c.n;
    EXPECT_FLOAT_EQ(up[c.index], c.up) << c.n;
    EXPECT_FLOAT_EQ(down[c.index], 127.0f - c.up) << c.n;
    if (c.n < kTableValueCount) {
      EXPECT_EQ(up[c.n], -1.0f) << "values beyond the length stay, n = " << c.n;
    }
  }
  // One value: no division by zero, a defined result.
  std::vector<float> one = Filled(50.0f);
  RampUp(one.data(), 1);
  EXPECT_EQ(one[0], 0.0f);
  RampDown(one.data(), 1);
  EXPECT_EQ(one[0], 127.0f);
}

TEST(TableGenerators, TheTriangleRisesFromZeroAndFallsFrom127) {
  std::vector<float> v = Filled(9.0f);
  Triangle(v.data(), 7);
  const float expected[] = {0.0f, 42.6666667f, 85.3333333f, 127.0f, 84.3333333f, 41.6666667f, 9.0f};
  for (int i = 0; i < 7; ++i) EXPECT_NEAR(v[i], expected[i], 1e-4) << i;
  std::vector<float> two = Filled(9.0f);
  Triangle(two.data(), 2);
  EXPECT_EQ(two[0], 0.0f);
  EXPECT_EQ(two[1], 127.0f);
  std::vector<float> one = Filled(9.0f);
  Triangle(one.data(), 1);
  EXPECT_EQ(one[0], 9.0f);
  std::vector<float> full = Filled(9.0f);
  Triangle(full.data(), 512);
  // Steps of 0.5: the rise would end at 127.5 and the fall at -0.5; both are held to 0..127.
  EXPECT_EQ(full[254], 127.0f);
  EXPECT_EQ(full[255], 127.0f);
  EXPECT_EQ(full[256], 127.0f);
  EXPECT_EQ(full[509], 0.5f);
  EXPECT_EQ(full[510], 0.0f);
  EXPECT_EQ(full[511], 0.0f);
}

uint16_t gNextRandom = 0;
uint16_t Counting() { return gNextRandom += 1000; }
uint16_t Highest() { return 65535; }

TEST(TableGenerators, RandomValuesAreWholeWithoutMarksAndStayBetweenMarks) {
  uint8_t marks[kTableValueCount] = {};
  std::vector<float> v = Filled(3.0f);
  gNextRandom = 0;
  Randomize(v.data(), 128, marks, Counting);
  EXPECT_EQ(v[0], 1.0f);    // 1000 / 512
  EXPECT_EQ(v[1], 3.0f);    // 2000 / 512
  Randomize(v.data(), 128, marks, Highest);
  EXPECT_EQ(v[127], 127.0f);
  EXPECT_EQ(v[128], 3.0f);
  // One mark counts as none.
  marks[10] = 1;
  Randomize(v.data(), 16, marks, Highest);
  EXPECT_EQ(v[3], 127.0f);
  // Marks at 2 and 6: values 2..5 between v[2] and v[6], the rest kept.
  std::vector<float> m = Filled(3.0f);
  m[2] = 20.0f;
  m[6] = 100.0f;
  marks[10] = 0;
  marks[2] = marks[6] = 1;
  gNextRandom = 0;
  Randomize(m.data(), 16, marks, Counting);
  EXPECT_FLOAT_EQ(m[2], 20.0f + 1000.0f * 80.0f / 65536.0f);
  EXPECT_FLOAT_EQ(m[5], 20.0f + 4000.0f * 80.0f / 65536.0f);
  EXPECT_EQ(m[1], 3.0f);
  EXPECT_EQ(m[6], 100.0f);
  EXPECT_EQ(m[7], 3.0f);
}

TEST(TableGenerators, InterpolationDrawsStraightLinesBetweenMarks) {
  uint8_t marks[kTableValueCount] = {};
  std::vector<float> v = Filled(0.0f);
  v[10] = 10.0f;
  v[20] = 30.0f;
  v[40] = 99.0f;
  marks[10] = marks[20] = 1;
  marks[40] = 1;  // at the length: ignored
  Interpolate(v.data(), 40, marks);
  EXPECT_EQ(v[9], 0.0f);
  EXPECT_FLOAT_EQ(v[15], 20.0f);
  EXPECT_EQ(v[20], 30.0f);
  EXPECT_EQ(v[21], 0.0f);
  // Without marks from the first value to the last; one value stays.
  uint8_t none[kTableValueCount] = {};
  std::vector<float> w = Filled(0.0f);
  w[0] = 10.0f;
  w[4] = 50.0f;
  Interpolate(w.data(), 5, none);
  EXPECT_FLOAT_EQ(w[1], 20.0f);
  EXPECT_FLOAT_EQ(w[3], 40.0f);
  std::vector<float> one = Filled(7.0f);
  Interpolate(one.data(), 1, none);
  EXPECT_EQ(one[0], 7.0f);
  EXPECT_TRUE(std::isfinite(one[0]));
}

}  // namespace
