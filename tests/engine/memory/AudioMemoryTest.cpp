/*
 * Takes the engine's one audio block through its life: sizes are computed from milliseconds, the
 * block is allocated within a budget and locked, and the Sample Buffer, Output Buffer and four
 * rings are placed in it. A layout can be repeated with a new length, while a resize clears the
 * places until the next layout. The results live in globals, so each test starts from the same
 * budget and output size and releases the block at its end. Forced map and lock failures cover the
 * error paths.
 */
#include "engine/memory/AudioMemory.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "data/hooks/StatusLine.h"
#include "engine/devices/AudioDevices.h"
#include "engine/voices/VoicePool.h"
#include "platform/audio/LockedMemory.h"

namespace {

struct AudioMemoryTest : ::testing::Test {
  void SetUp() override {
    // The largest 32-bit value, so the budget refuses nothing here until a test lowers it.
    gMemoryBudget = 0xFFFFFFFFu;
    gOutputFrames = 64;
    // Drops a message an earlier test may have left, so that one taken later belongs to this test.
    TakeStatusMessage();
  }
  void TearDown() override { ReleaseAudioMemory(); }
};

// mincore wants a page-aligned start, so the address is rounded down and the span grows by the
// same amount. With 4,096-byte pages, 4,096 bytes starting 100 bytes into a page span 4,196 bytes
// and need two entries. A failed query counts as not resident.
bool Resident(const void* start, size_t bytes) {
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  auto* first = reinterpret_cast<uint8_t*>(reinterpret_cast<uintptr_t>(start) & ~(page - 1));
  const size_t span = static_cast<size_t>(static_cast<const uint8_t*>(start) - first) + bytes;
  std::vector<unsigned char> residency((span + page - 1) / page);
  if (mincore(first, span, residency.data()) != 0) return false;
  for (unsigned char r : residency) {
    // Only the lowest bit tells whether the page is in memory.
    if (!(r & 1)) return false;
  }
  return true;
}

}  // namespace

// A millisecond is 44.1 frames, at 4 bytes a frame in the two buffers and 8 in a ring. The total
// is cut once, after adding: at 1 ms, 2 × 176.4 + 4 × 352.8 gives 1,764, where the parts already
// cut would add up to 1,760.
TEST_F(AudioMemoryTest, SizesOfTheDocumentedExamples) {
  const AudioMemorySizes big = ComputeAudioMemorySizes(10000, 60000, 1000);
  ASSERT_TRUE(big.valid);
  EXPECT_EQ(big.sampleBytes, 10584000);
  EXPECT_EQ(big.outputBytes, 1764000);
  EXPECT_EQ(big.ringBytes, 352800);
  EXPECT_EQ(big.total, 13759200);
  const AudioMemorySizes tiny = ComputeAudioMemorySizes(1, 1, 1);
  EXPECT_EQ(tiny.sampleBytes, 176);
  EXPECT_EQ(tiny.ringBytes, 352);
  EXPECT_EQ(tiny.total, 1764);
}

TEST_F(AudioMemoryTest, BadLengthsAndTotalsBeyondThirtyTwoBitsAreRefused) {
  EXPECT_FALSE(ComputeAudioMemorySizes(0, 1000, 100).valid);
  EXPECT_FALSE(ComputeAudioMemorySizes(1000, -5, 100).valid);
  EXPECT_FALSE(ComputeAudioMemorySizes(1000, 1000, 0).valid);
  // 4 × 44.1 × 13,000,000 ms wraps a 32-bit size.
  EXPECT_FALSE(ComputeAudioMemorySizes(1000, 13000000, 100).valid);
  // The size check comes before any mapping: 13,000,000 ms needs 2,293,200,000 bytes, more than a
  // signed 32-bit size holds, and no block is left behind.
  EXPECT_EQ(AllocateAudioMemory({1000, 13000000, 100}), 0);
  EXPECT_EQ(gAudioMemory, nullptr);
  EXPECT_EQ(AllocateAudioMemory({1000, 0, 100}), 0);
  EXPECT_EQ(gAudioMemory, nullptr);
}

TEST_F(AudioMemoryTest, StartUpAllocationOfTheExample) {
  ASSERT_EQ(AllocateAudioMemory({10000, 60000, 1000}), 1);
  // The 13,759,200 bytes of the sizes plus a fixed 8,454,144, of which the reserve below is half.
  EXPECT_EQ(gAudioMemoryLocked, 22213344);
  EXPECT_EQ(gAudioMemoryReserve, 4227072);
  EXPECT_EQ(gSampleBufferBytes, 10584000);
  EXPECT_EQ(gSampleFrames, 2646000);
  EXPECT_EQ(gOutputBufferFrames, 441000);
  EXPECT_EQ(gBusLength, 44100);
  EXPECT_EQ(gPositionUnit, 1024);
  EXPECT_EQ(gBusPosition.load(), 1);
  EXPECT_EQ(reinterpret_cast<uint8_t*>(gSampleBuffer), gAudioMemory + 4096);
  // Rings of 44,100 frames lie back to back at their documented distance.
  EXPECT_EQ(reinterpret_cast<uint8_t*>(gOutputBuses[1]) - reinterpret_cast<uint8_t*>(gOutputBuses[0]),
            352800);
  EXPECT_EQ(gFreeVoices, &gVoices[127]);
  EXPECT_TRUE(AudioMemoryLaidOut());
}

TEST_F(AudioMemoryTest, OverTheBudgetAllocatesNothing) {
  // The fixed extra counts against the budget too. One byte short is refused, while a budget equal
  // to the need is accepted.
  gMemoryBudget = 13759200 + 8454144 - 1;
  EXPECT_EQ(AllocateAudioMemory({10000, 60000, 1000}), 0);
  EXPECT_EQ(gAudioMemory, nullptr);
  EXPECT_FALSE(AudioMemoryLaidOut());
  gMemoryBudget = 13759200 + 8454144;
  EXPECT_EQ(AllocateAudioMemory({10000, 60000, 1000}), 1);
}

TEST_F(AudioMemoryTest, SizesInPartFramesArePlacedAsWholeFramesOnSixteenBytes) {
  // 3 ms: trunc(4 × 132.3) = 529 bytes, 132 whole frames.
  ASSERT_EQ(AllocateAudioMemory({3, 3, 3}), 1);
  EXPECT_EQ(gSampleBufferBytes, 528);
  EXPECT_EQ(gSampleFrames, 132);
  EXPECT_EQ(gOutputBufferFrames, 132);
  EXPECT_EQ(gBusLength, 132);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(gOutputBuffer) % 16, 0u);
  for (float* bus : gOutputBuses) EXPECT_EQ(reinterpret_cast<uintptr_t>(bus) % 16, 0u);
}

// A ring of 44 frames is far shorter than one output buffer of 2,048, so the distance between
// rings must follow the buffer's size and not the ring's length.
TEST_F(AudioMemoryTest, ShortRingsLeaveRoomForAFullBufferPastTheirEnd) {
  gOutputFrames = 2048;
  ASSERT_EQ(AllocateAudioMemory({1, 1, 1}), 1);
  EXPECT_EQ(gBusLength, 44);
  for (int k = 1; k < kBusCount; ++k) {
    EXPECT_GE(gOutputBuses[k] - gOutputBuses[k - 1], 2 * 2048);
  }
  // A buffer of 2048 frames from the last frame of ring D stays inside the block.
  float* last = gOutputBuses[3] + 2 * (gBusLength - 1);
  // Starts at frame 43, the ring's last, and runs 2,047 frames beyond its end; the first ring must
  // stay silent.
  for (int i = 0; i < 2 * 2048; ++i) last[i] = 1.0f;
  EXPECT_EQ(gOutputBuses[0][2 * 1], 0.0f);
}

TEST_F(AudioMemoryTest, LayingOutAgainKeepsAndSilencesTheRightFrames) {
  ASSERT_EQ(AllocateAudioMemory({100, 1000, 100}), 1);
  const int32_t frames = gSampleFrames;  // 44,100
  // The values run from 1 to 1000 and are never zero, so a silenced frame cannot be mistaken for a
  // kept one.
  for (int32_t i = 0; i < 2 * frames; ++i) gSampleBuffer[i] = static_cast<int16_t>(i % 1000 + 1);
  gOutputBuffer[0] = 5;
  gOutputBuses[2][10] = 0.5f;
  gOutputGrabPosition = 77;
  gBusPosition = 500;

  // The layout reads its length from this global. Half the length keeps the first 22,050 frames
  // where they are, while the Output Buffer, the rings and both positions start afresh.
  gSampleBufferMs = 500;  // shrink in place
  ASSERT_TRUE(LayOutAudioMemory());
  EXPECT_EQ(gSampleFrames, 22050);
  EXPECT_EQ(gSampleBuffer[2 * 22049 + 1], static_cast<int16_t>((2 * 22049 + 1) % 1000 + 1));
  EXPECT_EQ(gOutputBuffer[0], 0);
  EXPECT_EQ(gOutputGrabPosition.load(), 0);
  EXPECT_EQ(gBusPosition.load(), 1);
  for (float* bus : gOutputBuses) {
    for (int32_t i = 0; i < 2 * gBusLength; ++i) ASSERT_EQ(bus[i], 0.0f);
  }

  // The frames beyond the old length were overwritten by the moved buffers; growing silences them.
  gSampleBufferMs = 1000;
  ASSERT_TRUE(LayOutAudioMemory());
  EXPECT_EQ(gSampleFrames, frames);
  EXPECT_EQ(gSampleBuffer[2 * 100], static_cast<int16_t>(200 % 1000 + 1));
  EXPECT_EQ(gSampleBuffer[2 * 22049], static_cast<int16_t>(2 * 22049 % 1000 + 1));
  for (int32_t i = 2 * 22050; i < 2 * frames; ++i) ASSERT_EQ(gSampleBuffer[i], 0) << i;
}

// Both lengths must be refused before a pointer or length changes. 100,000 ms needs 17,640,000
// bytes for the Sample Buffer alone, and the whole block has about 8.8 million.
TEST_F(AudioMemoryTest, ALayoutThatDoesNotFitChangesNothing) {
  ASSERT_EQ(AllocateAudioMemory({100, 1000, 100}), 1);
  int16_t* sample = gSampleBuffer;
  const int32_t frames = gSampleFrames;
  gSampleBufferMs = 100000;  // far beyond the block
  EXPECT_FALSE(LayOutAudioMemory());
  gSampleBufferMs = -1;
  EXPECT_FALSE(LayOutAudioMemory());
  EXPECT_EQ(gSampleBuffer, sample);
  EXPECT_EQ(gSampleFrames, frames);
}

TEST_F(AudioMemoryTest, ResizingDropsTheOldPlacesUntilTheNextLayout) {
  ASSERT_EQ(AllocateAudioMemory({100, 1000, 100}), 1);
  gSampleBuffer[0] = 9;
  gMemoryBudget = 20000000;
  // A size refused up front leaves the old block, its samples and its layout in use.
  EXPECT_EQ(ResizeAudioMemory(20000001), kAudioMemoryError);  // over the budget: unchanged
  EXPECT_EQ(gSampleBuffer[0], 9);
  EXPECT_EQ(ResizeAudioMemory(0), kAudioMemoryError);
  EXPECT_TRUE(AudioMemoryLaidOut());

  // The size given is that of the whole block, with nothing added, and success is 0 here, where
  // AllocateAudioMemory returns 1. The places are null and the ring length 0 until
  // LayOutAudioMemory runs.
  ASSERT_EQ(ResizeAudioMemory(12000000), 0);
  EXPECT_EQ(gAudioMemoryLocked, 12000000);
  EXPECT_EQ(gAudioMemoryReserve, 4227072);
  EXPECT_EQ(gSampleBuffer, nullptr);
  EXPECT_EQ(gOutputBuses[0], nullptr);
  EXPECT_EQ(gBusLength, 0);
  EXPECT_FALSE(AudioMemoryLaidOut());
  ASSERT_TRUE(LayOutAudioMemory());
  EXPECT_EQ(gSampleBuffer[0], 0);

  // The same error code as a refused size, but here the old block is gone as well, so a caller has
  // to look at gAudioMemory to tell the two apart.
  FailNextMemoryMaps(1);
  EXPECT_EQ(ResizeAudioMemory(12000000), kAudioMemoryError);
  EXPECT_EQ(gAudioMemory, nullptr);
  EXPECT_EQ(gSampleBuffer, nullptr);
  EXPECT_FALSE(LayOutAudioMemory());
}

// A failed lock is only a warning: the calls still report success, and the pages must be in memory
// even though they are not pinned there.
TEST_F(AudioMemoryTest, AFailedLockSucceedsPostsItAndLeavesThePagesResident) {
  FailNextMemoryLocks(1);
  ASSERT_EQ(AllocateAudioMemory({100, 1000, 100}), 1);
  ASSERT_TRUE(TakeStatusMessage());
  EXPECT_STREQ(gStatusText, "Audio memory not locked in RAM...");
  EXPECT_EQ(gStatusLevel, 1);
  EXPECT_TRUE(Resident(gAudioMemory, static_cast<size_t>(gAudioMemoryLocked)));

  FailNextMemoryLocks(1);
  EXPECT_EQ(ResizeAudioMemory(12000000), 0);
  EXPECT_TRUE(TakeStatusMessage());
  EXPECT_TRUE(Resident(gAudioMemory, 12000000));
}

TEST_F(AudioMemoryTest, FailedStartUpAllocationLeavesNoBlockNorBuffer) {
  FailNextMemoryMaps(1);
  // Static because the alert is set from a lambda without captures, which can reach only variables
  // of static storage.
  static int32_t alerted = 0;
  SetAudioMemoryAlert([](int32_t code) { alerted = code; });
  EXPECT_EQ(AllocateAudioMemory({100, 1000, 100}), 0);
  EXPECT_EQ(alerted, 7);
  EXPECT_EQ(gAudioMemory, nullptr);
  EXPECT_EQ(gSampleBuffer, nullptr);
  EXPECT_EQ(gOutputBuffer, nullptr);
  EXPECT_FALSE(AudioMemoryLaidOut());
  // The alert is global and outlives the test, so it is taken back here.
  SetAudioMemoryAlert(nullptr);
}
