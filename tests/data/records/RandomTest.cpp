/*
 * Pins the random source the record tests seed for repeatable results: one seed replays one
 * sequence, values take both signs, and seed zero does not freeze it.
 */
#include "data/records/Random.h"

#include <gtest/gtest.h>

#include <set>

TEST(Random, SameSeedGivesSameSequence) {
  SetRandomSeed(1234);
  int16_t first[8];
  for (auto& v : first) v = Random();
  SetRandomSeed(1234);
  for (int16_t v : first) EXPECT_EQ(Random(), v);
}

TEST(Random, CoversBothSignsAndManyValues) {
  SetRandomSeed(99);
  std::set<int16_t> seen;
  bool negative = false, positive = false;
  for (int i = 0; i < 10000; ++i) {
    const int16_t v = Random();
    seen.insert(v);
    negative |= v < 0;
    positive |= v > 0;
  }
  EXPECT_TRUE(negative);
  EXPECT_TRUE(positive);
  // Some repeats are normal: 10,000 even draws from 65,536 values give about 9,270 different ones.
  EXPECT_GT(seen.size(), 8000u);
}

TEST(Random, SeedZeroStillRuns) {
  SetRandomSeed(0);
  EXPECT_NE(Random(), Random());
}
