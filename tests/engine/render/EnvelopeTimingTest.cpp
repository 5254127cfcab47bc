/*
 * Checks the table that turns envelope settings into lengths in buffers, and that records follow a
 * rebuilt table. A build reads gOutputFrames, so the size is set first, and ComputeAllEnvelopes
 * must come after the build to pick up new lengths. Larger buffers give smaller entries, which
 * keeps the time in seconds about the same.
 */
#include "engine/render/EnvelopeTiming.h"

#include <gtest/gtest.h>

#include "data/records/EnvelopeRecord.h"
#include "data/libraries/Libraries.h"
#include "data/records/EnvelopeDefaults.h"
#include "engine/devices/AudioDevices.h"

namespace {

// The row for 96 frames shows the scaling: 3500 from the 128 table × 128 / 96 is 4666.7, stored as
// 4667.
struct TableCase {
  int32_t frames;
  int32_t entry0;
  int32_t entry89;
  int32_t tail[10];  // entries 90..99
  // False where rounding makes neighbours equal, as in the 3, 3, 2, 2, 1, 1 that ends the 1024
  // row.
  bool strictlyFalling;
};

// Listed sizes: base - step × i, then the fixed tail. Unlisted sizes: the table of the smallest
// listed size at or above, × M / N, rounded half away from zero, at least 1 (worked by hand).
const TableCase kCases[] = {
    {32, 14128, 66, {55, 45, 36, 28, 21, 15, 10, 6, 3, 1}, true},
    {64, 6980, 38, {35, 29, 24, 19, 15, 11, 8, 5, 3, 1}, true},
    {128, 3500, 29, {28, 24, 20, 16, 12, 9, 6, 4, 2, 1}, true},
    {256, 1710, 19, {16, 13, 11, 9, 7, 5, 4, 3, 2, 1}, true},
    {512, 905, 15, {13, 11, 9, 7, 6, 5, 4, 3, 2, 1}, true},
    {1024, 453, 8, {7, 6, 5, 4, 3, 3, 2, 2, 1, 1}, false},
    {2048, 226, 4, {3, 3, 2, 2, 2, 1, 1, 1, 1, 1}, false},
    {96, 4667, 39, {37, 32, 27, 21, 16, 12, 8, 5, 3, 1}, true},
};

}  // namespace

TEST(EnvelopeTimeTable, EveryOfferedSizeFallsSteadilyToOneBuffer) {
  for (const TableCase& c : kCases) {
    SCOPED_TRACE(c.frames);
    gOutputFrames = c.frames;
    BuildEnvelopeTimeTable();
    EXPECT_EQ(gEnvelopeTimeTable[0], c.entry0);
    EXPECT_EQ(gEnvelopeTimeTable[89], c.entry89);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(gEnvelopeTimeTable[90 + i], c.tail[i]) << 90 + i;
    for (int i = 1; i < kEnvelopeTimeEntries; ++i) {
      if (c.strictlyFalling) {
        ASSERT_LT(gEnvelopeTimeTable[i], gEnvelopeTimeTable[i - 1]) << i;
      } else {
        ASSERT_LE(gEnvelopeTimeTable[i], gEnvelopeTimeTable[i - 1]) << i;
      }
    }
  }
}

TEST(EnvelopeTimeTable, ASizeOfZeroLeavesTheTable) {
  gOutputFrames = 256;
  BuildEnvelopeTimeTable();
  // The 1710 checked below is what the build for 256 frames left in entry 0.
  gOutputFrames = 0;
  BuildEnvelopeTimeTable();
  EXPECT_EQ(gEnvelopeTimeTable[0], 1710);
}

TEST(EnvelopeTimeTable, ComputeAllEnvelopesFollowsTheNewTable) {
  static EnvelopeRecord slow{};
  slow.attack = 99;
  slow.decay = 9;
  slow.sustain = 50;
  slow.release = 3;
  // The global list is borrowed and put back at the end; the checks between are EXPECTs, which do
  // not return early.
  EnvelopeRecord* saved = gEnvelopes[0];
  const int32_t savedCount = gEnvelopeCount;
  gEnvelopes[0] = &slow;
  gEnvelopeCount = 1;
  gOutputFrames = 64;
  BuildEnvelopeTimeTable();
  ComputeAllEnvelopes();
  // A setting s reads entry 99 - s: 99 takes entry 0, 9 takes entry 90 and 3 takes entry 96.
  EXPECT_EQ(slow.durations[0], 6980);
  EXPECT_EQ(slow.durations[1], 35);
  EXPECT_EQ(slow.durations[2], 8);
  gOutputFrames = 512;
  BuildEnvelopeTimeTable();
  ComputeAllEnvelopes();
  EXPECT_EQ(slow.durations[0], 905);
  EXPECT_EQ(slow.durations[1], 13);
  EXPECT_EQ(slow.durations[2], 4);
  EXPECT_FLOAT_EQ(slow.sustainLevel, 0.5f);
  gEnvelopes[0] = saved;
  gEnvelopeCount = savedCount;
}
