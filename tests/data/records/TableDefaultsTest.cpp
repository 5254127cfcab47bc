/*
 * Checks that a new Table holds whole values from 0 to 127 and that a failed allocation gives
 * null.
 */
#include "data/records/TableDefaults.h"

#include <gtest/gtest.h>

#include <cmath>

#include "data/codecs/MacRoman.h"
#include "data/records/Memory.h"
#include "data/records/Random.h"

TEST(NewTable, HasFiveHundredTwelveRandomWholeValues) {
  SetRandomSeed(4242);
  TableRecord* t = AllocateTable();
  ASSERT_NE(t, nullptr);
  ASSERT_NE(t->values, nullptr);
  InitNewTable(*t, 4);
  EXPECT_EQ(BoundedField(t->name), "Table 4");
  EXPECT_EQ(t->length, 512);
  bool someHigh = false;
  for (int i = 0; i < kTableValueCount; ++i) {
    const float v = t->values[i];
    ASSERT_GE(v, 0.0f) << i;
    ASSERT_LE(v, 127.0f) << i;
    ASSERT_EQ(v, std::floor(v)) << i;
    // Values stuck in the lower half would pass the range checks, so at least one must reach 64.
    someHigh = someHigh || v >= 64.0f;
  }
  EXPECT_TRUE(someHigh);
  FreeTable(t);
}

TEST(NewTable, FailedAllocationLeavesNothing) {
  // The empty callback stands in for the alert during the forced failure.
  SetAllocationFailureAlert([] {});
  FailNextAllocations(1);
  EXPECT_EQ(AllocateTable(), nullptr);
  SetAllocationFailureAlert(nullptr);
}
