// Sizing the audio memory for a loaded Setup's stored lengths, on a scripted resize: the
// shrinking tries, the minimum lengths after six failures, alert 10, the budget cap, and the
// reserve the minimums draw on.
#include "engine/memory/SetupAudioMemory.h"

#include <gtest/gtest.h>

#include <climits>
#include <deque>
#include <vector>

#include "data/hooks/DataUiHooks.h"
#include "data/setup/SetupSession.h"
#include "engine/memory/AudioMemory.h"

namespace {

constexpr int32_t kReserve = 4227072;  // what every allocation adds beyond the locked part

// The resize double: each call takes the next scripted result (success once the script is
// used up) and, on success, locks the bytes asked for with a fresh reserve, as the real one.
struct ScriptedResize {
  std::deque<int16_t> results;
  std::vector<int32_t> asked;
};
ScriptedResize gResize;
std::vector<int> gAlerts;

int16_t Resize(int32_t bytes) noexcept {
  gResize.asked.push_back(bytes);
  int16_t result = 0;
  if (!gResize.results.empty()) {
    result = gResize.results.front();
    gResize.results.pop_front();
  }
  if (result == 0) {
    gAudioMemoryLocked = bytes;
    gAudioMemoryReserve = kReserve;
  }
  return result;
}

struct SetupAudioMemory : ::testing::Test {
  void SetUp() override {
    gResize = ScriptedResize{};
    gAlerts.clear();
    DataUiHooks hooks;
    hooks.showAlert = [](int code) { gAlerts.push_back(code); };
    SetDataUiHooks(hooks);
    gRunState = 1;
    gMemoryBudget = 1u << 30;
    gAudioMemoryLocked = 1000000;
    gAudioMemoryReserve = kReserve;
  }
  void TearDown() override {
    SetDataUiHooks(DataUiHooks{});
    gRunState = 1;
  }
  void Fail(int times) {
    for (int i = 0; i < times; ++i) gResize.results.push_back(-108);
  }
  uint32_t problems = 0;
};

}  // namespace

TEST_F(SetupAudioMemory, FailedResizesShrinkByTenthsThenTakeTheMinimumsThenEndTheProgram) {
  // 2,003 + 60,007 ms at 176.4 bytes each, 1,003 ms of buses at 1,411.2: 12,353,997 bytes.
  const std::vector<int32_t> shrinking = {12353997, 11118597, 10006737,
                                          9006063,  8105456,  7294910};
  Fail(2);
  ASSERT_TRUE(SizeSetupAudioMemory(2003, 60007, 1003, problems, Resize));
  EXPECT_EQ(gResize.asked, std::vector<int32_t>(shrinking.begin(), shrinking.begin() + 3));
  EXPECT_EQ(problems, kSetupMemoryProblem);
  // Ratio 10,006,737 / 12,353,997; the buses fall to 812 and are raised from the reserve.
  EXPECT_EQ(gOutputBufferMs, 1622);
  EXPECT_EQ(gSampleBufferMs, 48605);
  EXPECT_EQ(gBusMs, 1000);
  EXPECT_EQ(gAudioMemoryLocked, 10271242);
  EXPECT_EQ(gAudioMemoryLocked + gAudioMemoryReserve, 10006737 + kReserve);

  gAudioMemoryLocked = 1000000;
  gResize = ScriptedResize{};
  problems = 0;
  Fail(6);
  ASSERT_TRUE(SizeSetupAudioMemory(2003, 60007, 1003, problems, Resize));
  std::vector<int32_t> withMinimum = shrinking;
  withMinimum.push_back(2469600);  // 1,000 + 5,000 ms and 1,000 ms of buses
  EXPECT_EQ(gResize.asked, withMinimum);
  EXPECT_EQ(problems, kSetupMemoryProblem);
  EXPECT_EQ(gOutputBufferMs, 1000);
  EXPECT_EQ(gSampleBufferMs, 5000);
  EXPECT_EQ(gBusMs, 1000);
  EXPECT_TRUE(gAlerts.empty());
  EXPECT_EQ(gRunState, 1);

  gAudioMemoryLocked = 1000000;
  gResize = ScriptedResize{};
  Fail(7);
  EXPECT_FALSE(SizeSetupAudioMemory(2003, 60007, 1003, problems, Resize));
  EXPECT_EQ(gResize.asked.size(), 7u);
  EXPECT_EQ(gAlerts, std::vector<int>{10});
  EXPECT_EQ(gRunState, 0);
}

TEST_F(SetupAudioMemory, NegativeLengthsCountAsMinimumsAndHugeOnesMeetTheBudget) {
  ASSERT_TRUE(SizeSetupAudioMemory(-5, -1, -100, problems, Resize));
  EXPECT_EQ(gResize.asked, std::vector<int32_t>{2469600});
  EXPECT_EQ(problems, 0u);
  EXPECT_EQ(gOutputBufferMs, 1000);
  EXPECT_EQ(gSampleBufferMs, 5000);
  EXPECT_EQ(gBusMs, 1000);

  gResize = ScriptedResize{};
  gMemoryBudget = 50000000;
  ASSERT_TRUE(SizeSetupAudioMemory(INT32_MAX, INT32_MAX, INT32_MAX, problems, Resize));
  EXPECT_EQ(gResize.asked, std::vector<int32_t>{50000000});
  EXPECT_EQ(problems, kSetupMemoryProblem);
  // 50,000,000 bytes over 1,764 bytes per ms of each length.
  EXPECT_EQ(gOutputBufferMs, 28344);
  EXPECT_EQ(gSampleBufferMs, 28344);
  EXPECT_EQ(gBusMs, 28344);
}

TEST_F(SetupAudioMemory, AHugeOutputBufferAtTheLargestBlockRaisesNoLengthPastIt) {
  // The whole budget goes to the block; the lengths shrunk to fit it leave the Sample Buffer and
  // the buses below their minimums, whose raise would push the locked part past 2^31 - 1 bytes.
  gMemoryBudget = 0xFFFFFFFFu;
  ASSERT_TRUE(SizeSetupAudioMemory(INT32_MAX, kMinSampleBufferMs, kMinBusMs, problems, Resize));
  EXPECT_EQ(gResize.asked, std::vector<int32_t>{INT32_MAX});
  EXPECT_EQ(problems, kSetupMemoryProblem);
  EXPECT_EQ(gAudioMemoryLocked, INT32_MAX);
  EXPECT_EQ(gAudioMemoryReserve, kReserve);
  const AudioMemorySizes sizes = ComputeAudioMemorySizes(gOutputBufferMs, gSampleBufferMs, gBusMs);
  EXPECT_TRUE(sizes.valid);
  EXPECT_LE(sizes.total, int64_t{INT32_MAX});
}

TEST_F(SetupAudioMemory, TwoLoadsOfABelowMinimumSetupMoveTheReserveOnce) {
  gAudioMemoryLocked = 2000000;
  gAudioMemoryReserve = 3000000;
  for (int load = 0; load < 2; ++load) {
    problems = 0;
    ASSERT_TRUE(SizeSetupAudioMemory(500, 2000, 500, problems, Resize)) << load;
    EXPECT_TRUE(gResize.asked.empty()) << load;  // 1,146,600 bytes fit the locked part
    EXPECT_EQ(problems, 0u) << load;
    EXPECT_EQ(gOutputBufferMs, 1000) << load;
    EXPECT_EQ(gSampleBufferMs, 5000) << load;
    EXPECT_EQ(gBusMs, 1000) << load;
    // Only the buses' raise lacks bytes: 2,469,600 − 2,000,000 move, and only once.
    EXPECT_EQ(gAudioMemoryLocked, 2469600) << load;
    EXPECT_EQ(gAudioMemoryReserve, 2530400) << load;
  }

  // A reserve too small for the raise keeps the short length and says so.
  gAudioMemoryLocked = 2000000;
  gAudioMemoryReserve = 100000;
  problems = 0;
  ASSERT_TRUE(SizeSetupAudioMemory(500, 2000, 500, problems, Resize));
  EXPECT_EQ(problems, kSetupMemoryProblem);
  EXPECT_EQ(gBusMs, 500);
  EXPECT_EQ(gAudioMemoryLocked, 2000000);
  EXPECT_EQ(gAudioMemoryReserve, 100000);
}
