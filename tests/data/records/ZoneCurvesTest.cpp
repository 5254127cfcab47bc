/*
 * Checks two lookups that turn a zone's stored numbers into usable data. Table numbers become
 * pointers to value arrays, with the Default Table as the fallback, and frame counts are split
 * into units of 1024 frames plus a remainder and joined again. Both must accept any int32, since
 * the numbers can come from a damaged file.
 */
#include "data/records/ZoneCurves.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/data/ZoneTestWorld.h"
#include "data/records/ZoneUnits.h"

namespace {

class ZoneCurves : public ZoneWorld {};

// The Table world holds two Tables: numbers 1 and 2.
TEST_F(ZoneCurves, CurveNumbersResolveToTheirValues) {
  const struct {
    int32_t number;
    const float* curve;
    const float* wave;
  } cases[] = {
      {-2, nullptr, identity_},             // "Ignore": no curve, but a wave Table never empty
      {-1, identity_, identity_},           // "Dynamic"
      {0, identity_, identity_},            // Default Table
      {1, tableOneValues_, tableOneValues_},
      {2, tableTwoValues_, tableTwoValues_},
      {3, identity_, identity_},            // beyond the library
      {-7, identity_, identity_},
      {std::numeric_limits<int32_t>::max(), identity_, identity_},
      {std::numeric_limits<int32_t>::min(), identity_, identity_},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ResolveCurve(c.number), c.curve) << c.number;
    EXPECT_EQ(ResolveWaveTable(c.number), c.wave) << c.number;
  }
}

TEST_F(ZoneCurves, AnEmptyLibrarySlotGivesTheDefaultTable) {
  // Table numbers count from 1 and slots from 0, so slot 1 is what number 2 looks up.
  gTables[1] = nullptr;
  EXPECT_EQ(ResolveCurve(2), identity_);
  EXPECT_EQ(ResolveWaveTable(2), identity_);
}

TEST(ZoneUnits, FramesAndUnitsConvertBothWays) {
  const struct {
    int32_t frames, units, remainder;
  } cases[] = {
      {0, 0, 0}, {1023, 0, 1023}, {1024, 1, 0}, {1025, 1, 1}, {220500, 215, 340},
      {1000000, 976, 576}, {2147483647, 2097151, 1023},
  };
  // For example 220500 = 215 x 1024 + 340, and joining the two parts must give 220500 back.
  for (const auto& c : cases) {
    EXPECT_EQ(UnitsOfFrames(c.frames), c.units) << c.frames;
    EXPECT_EQ(RemainderOfFrames(c.frames), c.remainder) << c.frames;
    EXPECT_EQ(FramesFromUnits(c.units, c.remainder), c.frames) << c.frames;
  }
}

// Units read from a damaged file cannot overflow the frame count.
TEST(ZoneUnits, HugeUnitsAreHeldToTheFrameRange) {
  // 3000000 x 1024 is 3,072,000,000, past the int32 maximum. In the last case the product still
  // fits and only adding 2000 goes over.
  EXPECT_EQ(FramesFromUnits(3000000, 0), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(FramesFromUnits(-3000000, -5), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(FramesFromUnits(2097151, 2000), std::numeric_limits<int32_t>::max());
}

}  // namespace
