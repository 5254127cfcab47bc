/*
 * Renders offline buffers through counting callbacks and checks what those were given. The
 * callbacks write to globals that SetUp partly resets, and buffers run only when a test asks for
 * them or sets start buffers.
 */
#include "platform/audio/OfflineDevice.h"

#include <gtest/gtest.h>

#include "platform/realtime/RealtimeThread.h"

namespace {

int gOutputCalls = 0;
int gInputCalls = 0;
int32_t gSeenFrames = 0;
int32_t gSeenCount = 0;
bool gSeenRealtime = false;

int32_t CountOutput(const AudioBufferList* input, AudioBufferList* output) noexcept {
  ++gOutputCalls;
  gSeenRealtime = IsRealtimeThread();
  // Negative values mark a wrong call: -1 for no output list, and -2 below when the output
  // callback is handed an input.
  gSeenCount = output ? output->count : -1;
  gSeenFrames = output && output->count ? output->buffers[0].frames : -1;
  if (input) gSeenCount = -2;
  for (int32_t b = 0; output && b < output->count; ++b) {
    const AudioBuffer& buffer = output->buffers[b];
    for (int32_t i = 0; i < buffer.frames * buffer.channels; ++i) buffer.data[i] = 0.25f;
  }
  return 0;
}

int32_t CountInput(const AudioBufferList* input, AudioBufferList* output) noexcept {
  ++gInputCalls;
  // Far enough below 0 that later calls cannot bring the count back to the expected 3.
  if (output || !input) gInputCalls = -1000;
  return 0;
}

struct OfflineDeviceTest : ::testing::Test {
  void SetUp() override {
    // Only the call counts are reset; the other globals are overwritten at each output call.
    gOutputCalls = gInputCalls = 0;
    const OfflineDeviceLayout output{2, {2, 1}};
    const OfflineDeviceLayout input{1, {2}};
    ASSERT_TRUE(ConfigureOfflineDevice(output, input, 64));
    // Without start buffers, installing renders nothing and the counts begin at 0.
    SetOfflineStartBuffers(0);
  }
  void TearDown() override { RemoveOfflineCallbacks(); }
};

}  // namespace

TEST_F(OfflineDeviceTest, RendersTheChosenLayoutThroughTheAdapter) {
  EXPECT_EQ(RenderOfflineBuffers(3), 0);  // nothing installed
  InstallOfflineCallbacks(CountInput, CountOutput);
  EXPECT_TRUE(OfflineOutputInstalled());
  EXPECT_EQ(RenderOfflineBuffers(3), 3);
  EXPECT_EQ(gOutputCalls, 3);
  EXPECT_EQ(gInputCalls, 3);
  EXPECT_EQ(gSeenCount, 2);
  EXPECT_EQ(gSeenFrames, 64);
  EXPECT_TRUE(gSeenRealtime);
  EXPECT_FALSE(IsRealtimeThread());
  const AudioBufferList& list = OfflineOutputList();
  ASSERT_EQ(list.count, 2);
  EXPECT_EQ(list.buffers[0].channels, 2);
  EXPECT_EQ(list.buffers[1].channels, 1);
  // Sample 63 is the last of 64 mono frames, so the callback's output filled the whole buffer and
  // is still readable after the render.
  EXPECT_EQ(list.buffers[1].data[63], 0.25f);
  RemoveOfflineCallbacks();
  EXPECT_FALSE(OfflineOutputInstalled());
  EXPECT_EQ(RenderOfflineBuffers(1), 0);
  EXPECT_EQ(gOutputCalls, 3);
}

TEST_F(OfflineDeviceTest, DeliversAnotherSizeWhenAskedAndTheConfiguredOneAfter) {
  InstallOfflineCallbacks(nullptr, CountOutput);
  // The size applies to this call only; the next one is back at 64.
  RenderOfflineBuffers(1, 100);
  EXPECT_EQ(gSeenFrames, 100);
  RenderOfflineBuffers(1);
  EXPECT_EQ(gSeenFrames, 64);
  // One frame above the maximum renders no buffer and leaves the configured size alone.
  EXPECT_EQ(RenderOfflineBuffers(1, kMaxDeviceFrames + 1), 0);
  EXPECT_EQ(OfflineDeviceFrames(), 64);
}

TEST_F(OfflineDeviceTest, StartBuffersRunInsideTheInstallCall) {
  SetOfflineStartBuffers(2);
  InstallOfflineCallbacks(nullptr, CountOutput);
  // Both calls come from installing, as the test itself renders nothing.
  EXPECT_EQ(gOutputCalls, 2);
}

TEST_F(OfflineDeviceTest, RefusesLayoutsAndSizesOutOfRange) {
  const OfflineDeviceLayout good{1, {2}};
  const OfflineDeviceLayout tooMany{kOfflineMaxBuffers + 1, {}};
  const OfflineDeviceLayout noChannels{1, {0}};
  // Neither buffer alone exceeds the channel limit, but together they are one channel over it.
  const OfflineDeviceLayout tooWide{2, {kOfflineMaxChannels, 1}};
  EXPECT_FALSE(ConfigureOfflineDevice(tooMany, good, 64));
  EXPECT_FALSE(ConfigureOfflineDevice(good, noChannels, 64));
  EXPECT_FALSE(ConfigureOfflineDevice(tooWide, good, 64));
  EXPECT_FALSE(ConfigureOfflineDevice(good, good, 0));
  EXPECT_FALSE(ConfigureOfflineDevice(good, good, kMaxDeviceFrames + 1));
  // The refused attempts leave the layout's 64 frames from SetUp in force.
  EXPECT_EQ(OfflineDeviceFrames(), 64);
  // The maximum itself is accepted.
  EXPECT_TRUE(ConfigureOfflineDevice(good, good, kMaxDeviceFrames));
}
