/*
 * Checks the voice pool and the engine's start, stop and reset on the offline device. Voices move
 * from the free list to the active list when added, and StopAudio or ResetVoices brings them all
 * back and clears the playing, recording and zone counts. Starting needs audio memory that has
 * been laid out, and a reset restarts the engine only if it was running.
 */
#include "engine/voices/VoicePool.h"

#include <gtest/gtest.h>

#include "tests/engine/EngineFixture.h"
#include "engine/memory/AudioMemory.h"
#include "engine/EngineControl.h"
#include "engine/EngineHooks.h"
#include "platform/audio/OfflineDevice.h"

namespace {

// The list runs from the last element of gVoices down to the first and then ends in null. The
// ASSERT leaves at the first mismatch, before a wrong link is followed.
void ExpectFreeListInOrder() {
  Voice* voice = gFreeVoices;
  for (int32_t i = kVoiceCount - 1; i >= 0; --i) {
    ASSERT_EQ(voice, &gVoices[i]) << i;
    voice = voice->Next;
  }
  EXPECT_EQ(voice, nullptr);
}

const OfflineDeviceLayout kStereo{1, {2}};

using VoicePoolTest = EngineFixture;

// The value −1 means the hook was not called; otherwise it is the number of dispatches made by the
// time the latch was cleared.
int gDispatchAtLatchClear = -1;
void NoteLatchClear() { gDispatchAtLatchClear = gDispatchCalls; }

}  // namespace

TEST(Voice, ConstructedWithTheFilterDefaults) {
  const Voice voice;
  EXPECT_DOUBLE_EQ(voice.ResonatorFrequency, 0.35);
  EXPECT_DOUBLE_EQ(voice.ResonatorGain, 0.9);
  EXPECT_DOUBLE_EQ(voice.ResonatorB2, -0.01);
  EXPECT_NEAR(voice.ResonatorB1, 0.0907981, 1e-6);  // 0.2 cos(0.35 π)
  EXPECT_DOUBLE_EQ(voice.ResonatorInputScale, 1.35);
  // BiquadWarp is the c of the next check: 1.1106² + 0.9 × 1.1106 + 1 is about 3.2330, and its
  // reciprocal is 0.3093.
  EXPECT_NEAR(voice.BiquadWarp, 1.1106125, 1e-6);  // 1 / tan(0.35 π / 1.5)
  EXPECT_NEAR(voice.BiquadA0, 0.3093091, 1e-6);    // 1 / (c² + 0.9 c + 1)
  EXPECT_DOUBLE_EQ(voice.BiquadA1, 2 * voice.BiquadA0);
  EXPECT_DOUBLE_EQ(voice.FormantGain[2], 1.0);
  EXPECT_DOUBLE_EQ(voice.FormantRatio[1], 1.5);
  EXPECT_EQ(voice.Key, 0);
}

// The order must be the same again after a stop and after a reset, whichever voices were in use.
TEST_F(VoicePoolTest, FreeListAfterAllocationStopAndReset) {
  StartEngine(kStereo, 64);
  ExpectFreeListInOrder();
  AddPlayingVoice(kStageSustain);
  AddMonitorVoice(0, 0, 1000);
  StopAudio();
  ExpectFreeListInOrder();
  StartAudio();
  AddPlayingVoice(kStageSustain);
  ResetVoices();
  ExpectFreeListInOrder();
}

TEST_F(VoicePoolTest, StopAudioDropsEveryVoiceAndFreesTheirZones) {
  StartEngine(kStereo, 64);
  AddPlayingVoice(kStageSustain);
  AddPlayingVoice(kStageAttack);
  AddMonitorVoice(0, 0, 1000);
  ASSERT_EQ(zoneVoices, 3);
  StopAudio();
  EXPECT_EQ(gAudioRunning.load(), 0);
  EXPECT_EQ(gAudioStopped.load(), 1);
  EXPECT_FALSE(OfflineOutputInstalled());
  EXPECT_EQ(gActiveVoices, nullptr);
  EXPECT_EQ(gPlayingVoiceCount.load(), 0);
  EXPECT_EQ(gRecordingVoiceCount.load(), 0);
  EXPECT_EQ(zoneVoices, 0);  // the zone accepts its full voice limit again
}

// With one start buffer set, a second start of the device would render and dispatch once, so a
// count of 0 proves that StartAudio returned early.
TEST_F(VoicePoolTest, StopWhileStoppedAndStartWhileRunningChangeNothing) {
  StartEngine(kStereo, 64);
  SetOfflineStartBuffers(1);
  StartAudio();  // already running: the device is not started again
  EXPECT_EQ(gDispatchCalls, 0);
  StopAudio();
  Voice* head = gFreeVoices;
  // Added while the engine is stopped, so only a StopAudio that did its work twice would take this
  // voice off the active list.
  AddPlayingVoice(kStageSustain);
  StopAudio();  // stopped: the voice stays where it is
  EXPECT_NE(gActiveVoices, nullptr);
  EXPECT_NE(gFreeVoices, head);
  EXPECT_EQ(gAudioStopped.load(), 1);
}

// Resizing the memory, which returns 0 on success, discards the layout. StartAudio then does
// nothing until LayOutAudioMemory has run again.
TEST_F(VoicePoolTest, StartAudioRefusesWithoutALayout) {
  StartEngine(kStereo, 64);
  StopAudio();
  ASSERT_EQ(ResizeAudioMemory(12000000), 0);
  StartAudio();
  EXPECT_EQ(gAudioRunning.load(), 0);
  EXPECT_FALSE(OfflineOutputInstalled());
  ASSERT_TRUE(LayOutAudioMemory());
  StartAudio();
  EXPECT_EQ(gAudioRunning.load(), 1);
}

TEST_F(VoicePoolTest, ResetVoicesHoldsMidiUntilItsEnd) {
  StartEngine(kStereo, 64);
  AddPlayingVoice(kStageSustain);
  AddMonitorVoice(0, 0, 1000);
  SetKeyboardLatchHook(NoteLatchClear);
  SetOfflineStartBuffers(3);  // the device calls back before its start returns
  // Set back to −1 so that the 0 expected below can only come from the hook being called during
  // this reset.
  gDispatchAtLatchClear = -1;
  ResetVoices();
  EXPECT_EQ(gDispatchAtLatchClear, 0);
  EXPECT_EQ(gDispatchCalls, 0);  // the three start buffers rendered with dispatch held
  // Started in tick 0, it waited until tick 6: a quarter of the 400 ms double-click time.
  EXPECT_GE(gClockNow, 100000u);
  EXPECT_EQ(gAudioRunning.load(), 1);
  EXPECT_EQ(gAudioStopped.load(), 0);
  EXPECT_EQ(gActiveVoices, nullptr);
  EXPECT_EQ(gPlayingVoiceCount.load(), 0);
  EXPECT_EQ(gRecordingVoiceCount.load(), 0);
  RenderOfflineBuffers(1);
  EXPECT_EQ(gDispatchCalls, 1);
  SetKeyboardLatchHook(nullptr);
}

TEST_F(VoicePoolTest, ResetVoicesLeavesAStoppedEngineStopped) {
  StartEngine(kStereo, 64);
  AddPlayingVoice(kStageSustain);
  StopAudio();  // held stopped, as while the Audio Setup window is open
  ResetVoices();
  EXPECT_EQ(gAudioRunning.load(), 0);
  EXPECT_EQ(gAudioStopped.load(), 1);
  EXPECT_FALSE(OfflineOutputInstalled());
  EXPECT_EQ(gActiveVoices, nullptr);
  StartAudio();
  EXPECT_EQ(gAudioRunning.load(), 1);
}
