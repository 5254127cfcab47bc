// What the Pattern editor's fields store and show: frames and milliseconds, the percentages of
// the factors, and the controller maps' ranges and tables worked out by hand.
#include <gtest/gtest.h>

#include "ui/editors/PatternFieldValues.h"

namespace {

// The loops cover each field's whole range, because a rounding slip would show up at just a few
// percentages.
TEST(PatternFieldValues, ShownValuesComeBackAsTyped) {
  for (int32_t p = -99; p <= 100; ++p) EXPECT_EQ(ShownPitch(StoredPitch(p)), p) << p;
  for (int32_t a = 0; a <= 100; ++a) EXPECT_EQ(ShownAmplitude(StoredAmplitude(a)), a) << a;
  for (int32_t q = -100; q <= 100; ++q) EXPECT_EQ(ShownPanning(StoredPanning(q)), q) << q;
  // A typed 29 stores 1.29 in single precision, whose truncated percentage would be 28.
  EXPECT_EQ(StoredPitch(29), 1.29f);
  // Confirms that 29 really is such a case: 1.29f lies slightly below 1.29, so plain truncation
  // loses a whole percent and ShownPitch has to round.
  EXPECT_EQ(static_cast<int>(100.0 * 1.29f - 100.0), 28);
}

TEST(PatternFieldValues, FactorsAndFramesAreStoredAsTheFieldsSay) {
  EXPECT_EQ(StoredPanning(-100), 1.0f);  // the stored sign: full left panning is 1
  EXPECT_EQ(StoredPanning(0), 0.5f);
  EXPECT_EQ(StoredPanning(100), 0.0f);
  EXPECT_EQ(StoredAmplitude(50), 0.5f);
  // Compared exactly, so the expected value is written as the same single-precision subtraction;
  // 0.01f is a slightly different number.
  EXPECT_EQ(StoredPitch(-99), 1.0f - 0.99f);
  struct Case {
    int32_t frames;
    bool inSamples;
    int32_t shown;
  };
  // Milliseconds are cut toward zero: 44099 frames are 999.98 and show 999, and -440 are -9.98 and
  // show -9.
  const Case shown[] = {{44100, false, 1000}, {44099, false, 999}, {-441, false, -10},
                        {-440, false, -9},    {44100, true, 44100}, {45, false, 1}};
  for (const Case& c : shown) EXPECT_EQ(ShownFrames(c.frames, c.inSamples), c.shown) << c.frames;
  EXPECT_EQ(StoredFrames(1000, false), 44100);  // "1.000" seconds
  // 1 ms is 44.1 frames and is stored as 44, which would show as 0 again. 45 is the smallest count
  // that shows 1, and so the shortest length a map allows in seconds.
  EXPECT_EQ(StoredFrames(1, false), 44);
  EXPECT_EQ(StoredFrames(-100, false), -4410);
  EXPECT_EQ(StoredFrames(123, true), 123);
}

// The braces zero the remaining fields, so the target element number starts at 0, which the range
// test relies on.
PatternControllerMap MapOf(int32_t type, int32_t low, int32_t high) {
  PatternControllerMap map{};
  map.parameter = type;
  map.low = low;
  map.high = high;
  return map;
}

// Entry i is low + i * (high - low) / 128, then turned into the stored form. Entry 64 is the exact
// middle, and entry 127 stops one step short of high: for Offset, 1000 - 2000 * 127 / 128 =
// -984.375.
TEST(PatternFieldValues, EveryTypeBuildsItsTable) {
  struct Case {
    const char* what;
    int32_t type, low, high;
    float at0, at64, at127;
  };
  const Case cases[] = {
      {"fresh Pitch Shift", 4, 0, 0, 1.0f, 1.0f, 1.0f},
      {"Pitch Shift to 100", 4, 0, 100, 1.0f, 1.5f, 1.9921875f},
      {"falling Offset", 1, 1000, -1000, 1000.0f, 0.0f, -984.375f},
      {"Length", 2, 45, 173, 45.0f, 109.0f, 172.0f},
      {"Repeats", 3, 0, 128, 0.0f, 64.0f, 127.0f},
      {"Amplitude", 5, 0, 100, 0.0f, 0.5f, 0.9921875f},
      {"Panning", 6, -100, 100, 1.0f, 0.5f, 0.0078125f},
      {"Direction", 7, 0, 1, 0.0f, 1.0f, 1.0f},
      {"falling Direction", 7, 1, 0, 1.0f, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PatternControllerMap map = MapOf(c.type, c.low, c.high);
    BuildMapTable(map);
    EXPECT_FLOAT_EQ(map.values[0], c.at0);
    EXPECT_FLOAT_EQ(map.values[64], c.at64);
    EXPECT_FLOAT_EQ(map.values[127], c.at127);
  }
  // Direction has no values in between: entries below 64 take low, the rest high. The ramp is 0.5
  // at 64 whether rising or falling, so rounding it could not give both 1 and 0 there.
  PatternControllerMap direction = MapOf(7, 0, 1);
  BuildMapTable(direction);
  EXPECT_EQ(direction.values[63], 0.0f);
  EXPECT_EQ(direction.values[64], 1.0f);
}

TEST(PatternFieldValues, ARangeClampsLowAndHighAndGivesTheMapAnElement) {
  struct Case {
    const char* what;
    int32_t type, low, high;
    bool inSamples;
    int32_t min, max, lowAfter, highAfter;
  };
  // The limits left from the old type are pulled into the new type's range, so Offset's -500 and
  // 20000 become 0 and 9999 for Repeats. Types 0 and 9 have the empty range 0 to 0, which clears
  // both limits.
  const Case cases[] = {
      {"Offset to Repeats", 3, -500, 20000, false, 0, 9999, 0, 9999},
      {"Length in seconds", 2, 10, 500, false, 45, 999999, 45, 500},
      {"Length in samples", 2, 10, 500, true, 1, 999999, 10, 500},
      {"Pitch Shift", 4, -150, 150, false, -99, 100, -99, 100},
      {"Direction", 7, 1, 5, false, 0, 1, 1, 1},
      {"none", 0, 7, -7, false, 0, 0, 0, 0},
      {"a type without name", 9, 7, -7, false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PatternControllerMap map = MapOf(c.type, c.low, c.high);
    ApplyMapRange(map, c.inSamples);
    EXPECT_EQ(map.rangeMin, c.min);
    EXPECT_EQ(map.rangeMax, c.max);
    EXPECT_EQ(map.low, c.lowAfter);
    EXPECT_EQ(map.high, c.highAfter);
    EXPECT_EQ(map.targetElementNumber, 1);
  }
  // Only an element number of 0 is replaced by 1 here. ApplyMapRange is given no chain, so it
  // cannot tell whether a third element exists.
  PatternControllerMap third = MapOf(1, 0, 0);
  third.targetElementNumber = 3;
  ApplyMapRange(third, false);
  EXPECT_EQ(third.targetElementNumber, 3);
}

}  // namespace
