/*
 * Runs the whole voice renderer on small hand-built scenes and checks the global state it leaves
 * behind. Each fixture test starts an engine, adds voices, renders one or more buffers and then
 * reads the results from the voice lists, the output buses, the Output Buffer with its grab
 * position and countdown, or the recording save request. The engine has to be started before
 * voices are added or samples filled, since those work on its memory. Rendering happens on the
 * test thread, except in one test that clears the Output Buffer while a second thread renders.
 */
#include "engine/render/RenderVoices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <limits>

#include "tests/engine/EngineFixture.h"
#include "data/samples/SampleBufferFlags.h"
#include "engine/devices/AudioDevices.h"
#include "engine/memory/AudioMemory.h"
#include "engine/voices/AuditionState.h"
#include "engine/exports/OutputGrab.h"
#include "engine/exports/RecordingSaveRequest.h"
#include "engine/voices/VoicePool.h"

namespace {

using RenderVoicesTest = EngineFixture;
const OfflineDeviceLayout kStereo{1, {2}};

// Runs one render on the test thread with the device's buffer size.
int Render() { return RenderVoices(); }

// Reads the buffer rendered last: buses hold interleaved left and right samples, and gBusPosition
// is the frame where that buffer begins. Call it after Render() and before the next one.
float BusSample(int32_t bus, int32_t frame, int32_t channel) {
  return gOutputBuses[bus][2 * (gBusPosition.load() + frame) + channel];
}

}  // namespace

TEST(GrabSample, ConvertsClipsAndTurnsNaNIntoSilence) {
  struct Case {
    float in;
    int16_t out;
  };
  // Scaling by 32767 cuts towards zero: 0.5 gives 16383.5 and becomes 16383, -0.3 gives -9830.1
  // and becomes -9830. 0.99 is still scaled, while 0.995 already goes to full scale, so clipping
  // sets in between the two. NaN needs its own case because converting it to an integer is
  // undefined in C++.
  const Case cases[] = {
      {0.995f, 32767}, {-0.995f, -32767}, {0.5f, 16383}, {-0.3f, -9830}, {0.99f, 32439},
      {std::numeric_limits<float>::quiet_NaN(), 0}, {std::numeric_limits<float>::infinity(), 32767},
      {-std::numeric_limits<float>::infinity(), -32767}, {0.0f, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(GrabSample(c.in), c.out) << c.in;
}

TEST_F(RenderVoicesTest, FinishedPlayingVoicesRetireToTheFreeListHead) {
  StartEngine(kStereo, 64);
  Voice* done = AddPlayingVoice(kStageDone);
  Voice* sounding = AddPlayingVoice(kStageRelease);
  Voice* newest = AddPlayingVoice(kStageDone);
  EXPECT_EQ(Render(), 1);
  EXPECT_EQ(gActiveVoices, sounding);
  EXPECT_EQ(sounding->Next, nullptr);
  EXPECT_EQ(gFreeVoices, done);  // retired last, so it heads the list
  // The newest voice was retired first and then pushed down by the next one, so the active list is
  // walked from newest to oldest.
  EXPECT_EQ(done->Next, newest);
  EXPECT_EQ(done->Stolen, 0);
  EXPECT_EQ(gPlayingVoiceCount.load(), 1);
  EXPECT_EQ(zoneVoices, 1);
}

TEST_F(RenderVoicesTest, GrabCountdownFollowsTheBufferSize) {
  for (int32_t frames : {512, 64}) {
    SCOPED_TRACE(frames);
    StartEngine(kStereo, frames);
    AddPlayingVoice(kStageSustain);
    Render();
    // Armed to 250000 / N buffers, one of which this buffer used.
    EXPECT_EQ(gGrabCountdown.load(), (frames == 512 ? 488 : 3906) - 1);
    EXPECT_EQ(gOutputGrabPosition.load(), frames);
    // The fixture is cycled by hand so the second size starts with a fresh engine and an unarmed
    // countdown. The SetUp after the last round pairs with the TearDown that gtest runs itself.
    TearDown();
    SetUp();
  }
}

TEST_F(RenderVoicesTest, GrabWritesTheConvertedMixOfAllBuses) {
  StartEngine(kStereo, 64);
  FillSamples(0, 100, 16384, -8192);
  FillSamples(200, 100, 16384, 32767);
  // Two different buses, 0 and 3, so the expected sums come out only if the grab adds the buses
  // together.
  AddMonitorVoice(0, 0, 100);
  AddMonitorVoice(3, 200, 100);
  Render();
  // Left: 2 × 16384/32767 = 1.00003 clips; right: (-8192 + 32767)/32767 = 0.75
  EXPECT_EQ(gOutputBuffer[0], 32767);
  EXPECT_EQ(gOutputBuffer[1], 24575);
  EXPECT_EQ(gOutputBuffer[2 * 63 + 1], 24575);
}

TEST_F(RenderVoicesTest, ANearlyFullOutputBufferTakesWhatFitsThenTheGrabEnds) {
  StartEngine(kStereo, 64);
  const int32_t capacity = gOutputBufferFrames;
  int16_t* past = gOutputBuffer + 2 * capacity;  // first bytes after the Output Buffer
  past[0] = 1234;
  FillSamples(0, 1000, 16384, 16384);
  AddMonitorVoice(0, 0, 1000);
  // Room for 10 of the 64 frames: the grab must write those, stop exactly at the capacity and set
  // the countdown to -1. The marker value behind the buffer shows whether a write ran over.
  gOutputGrabPosition = capacity - 10;
  Render();
  EXPECT_EQ(gOutputGrabPosition.load(), capacity);
  EXPECT_EQ(gGrabCountdown.load(), -1);
  EXPECT_EQ(gOutputBuffer[2 * (capacity - 1)], 16384);
  EXPECT_EQ(past[0], 1234);
  // Full: nothing is armed or written any more.
  Render();
  EXPECT_EQ(gGrabCountdown.load(), -1);
  EXPECT_EQ(gOutputGrabPosition.load(), capacity);
  EXPECT_EQ(past[0], 1234);
}

TEST_F(RenderVoicesTest, ClearingTheOutputBufferWhileTheGrabRunsLeavesNothingBeyondTheGrab) {
  StartEngine(kStereo, 64, 1000, 1000);
  FillSamples(0, 40000, 16384, 16384);
  AddMonitorVoice(0, 0, 40000);
  RenderOfflineBuffers(20);
  ASSERT_EQ(gOutputGrabPosition.load(), 20 * 64);
  // The audio thread renders 300 buffers and goes on until the main thread has cleared a few
  // times, so that clears always meet running renders however the threads are scheduled.
  std::atomic<bool> done{false};
  std::atomic<int> clears{0};
  std::thread audio([&] {
    // Both conditions must be met before the thread stops: 300 buffers rendered and at least 3
    // clears seen.
    for (int rendered = 0; rendered < 300 || clears.load() < 3; ++rendered) RenderOfflineBuffers(1);
    done.store(true);
  });
  while (!done.load()) {
    ClearOutputBuffer();
    clears.fetch_add(1);
  }
  audio.join();
  // After the join no render is running, so position and samples belong together. A clear that met
  // a render halfway must not leave samples above the position it reset.
  const int32_t position = gOutputGrabPosition.load();
  int64_t left = 0;
  for (int64_t i = 2 * static_cast<int64_t>(position); i < 2 * static_cast<int64_t>(gOutputBufferFrames); ++i)
    if (gOutputBuffer[i] != 0) ++left;
  EXPECT_EQ(left, 0) << "frames beyond the grab position " << position;
  ClearOutputBuffer();
  EXPECT_EQ(gOutputGrabPosition.load(), 0);
  EXPECT_EQ(std::count(gOutputBuffer, gOutputBuffer + 2 * gOutputBufferFrames, int16_t{0}),
            2 * gOutputBufferFrames);
}

TEST_F(RenderVoicesTest, AnEndingRecordingAsksToBeSavedAndMarksTheBuffer) {
  StartEngine(kStereo, 64);
  gSampleBufferModified = 0;
  gRedrawSampleEditor = 0;
  gRedrawBufferOverview = 0;
  gSampleEditorAudition = 1;
  gAuditionVoiceActive = 1;
  gRecordingSaveRequest.number = 999;
  Voice* first = AddMonitorVoice(0, 5000, 20000);
  first->ZoneCopy.autoSave = 1;
  first->FirstPass = 1;
  // The two recordings differ in start and length, so the request tells which voice filled it:
  // this one would give frame 5000 and 1234 frames, the second gives 9000 and 3000.
  first->WritePosition = 5000 + 1234;
  first->FinishRequest = 1;
  Voice* second = AddMonitorVoice(0, 9000, 3000);
  second->ZoneCopy.autoSave = 1;
  second->FinishRequest = 1;
  Render();
  EXPECT_EQ(gActiveVoices, nullptr);
  EXPECT_EQ(gRecordingVoiceCount.load(), 0);
  EXPECT_EQ(zoneVoices, 0);
  EXPECT_EQ(first->FinishRequest, 0);
  EXPECT_EQ(first->AmpLevel, 0.0f);
  EXPECT_EQ(gSampleBufferModified.load(), 1);
  EXPECT_EQ(gRedrawSampleEditor.load(), 1);
  EXPECT_EQ(gRedrawBufferOverview.load(), 1);
  EXPECT_EQ(gSampleEditorAudition.load(), 3);
  EXPECT_EQ(gAuditionVoiceActive.load(), 0);
  // The newest (second) voice ended first and took the request; the first found it pending.
  EXPECT_EQ(gRecordingSaveRequest.pending.load(), 1);
  EXPECT_EQ(gRecordingSaveRequest.number, 1);  // 999 wraps to 1
  EXPECT_EQ(gRecordingSaveRequest.startFrame, 9000);
  EXPECT_EQ(gRecordingSaveRequest.frameCount, 3000);  // past its first pass: the zone length
  gSampleEditorAudition = 0;
}

TEST_F(RenderVoicesTest, RecordedLengthOfARecordingInItsFirstPass) {
  struct Case {
    int32_t writePosition;
    int32_t frames;
  };
  // In the first pass the length is the write position minus the start: 6234 - 5000 = 1234. A
  // write position at the start or below it gives no usable length, so the full 20000 frames of
  // the zone are reported.
  for (const Case c : {Case{5000 + 1234, 1234}, Case{5000, 20000}, Case{100, 20000}}) {
    StartEngine(kStereo, 64);
    Voice* voice = AddMonitorVoice(0, 5000, 20000);
    voice->ZoneCopy.autoSave = 1;
    voice->FirstPass = 1;
    voice->WritePosition = c.writePosition;
    voice->FinishRequest = 1;
    Render();
    EXPECT_EQ(gRecordingSaveRequest.frameCount, c.frames) << c.writePosition;
    // Expected to be 1 in each round, so restarting the engine has to reset the numbering.
    EXPECT_EQ(gRecordingSaveRequest.number, 1);
    TearDown();
    SetUp();
  }
}

TEST_F(RenderVoicesTest, AGateThatNeverOpenedIsSilentButAFirstPassEndFadesOut) {
  StartEngine(kStereo, 64);
  FillSamples(0, 1000, 32767, 32767);
  Voice* voice = AddMonitorVoice(0, 0, 1000);
  voice->GateOpen = 0;
  voice->FirstPass = 1;
  Render();
  EXPECT_EQ(BusSample(0, 10, 0), 0.0f);
  EXPECT_EQ(voice->Position, 0);
  // The gate is still closed and the position still 0, yet this buffer is heard: finishing a first
  // pass plays one last fading buffer.
  voice->FinishRequest = 1;
  Render();
  // The last buffer fades from the level to silence: (N - i) / N.
  EXPECT_FLOAT_EQ(BusSample(0, 0, 0), 1.0f);
  EXPECT_FLOAT_EQ(BusSample(0, 16, 0), 48.0f / 64.0f);
  EXPECT_FLOAT_EQ(BusSample(0, 63, 1), 1.0f / 64.0f);
}

TEST_F(RenderVoicesTest, MonitorRampsItsGainAndLevelAcrossTheBuffer) {
  StartEngine(kStereo, 64);
  FillSamples(0, 1000, 32767, 32767);
  Voice* voice = AddMonitorVoice(0, 0, 1000);
  voice->PrevMonitorGain = 0.0f;
  voice->RecordGain = 1.0f;
  voice->ZoneCopy.levelPrevious = 0.5f;
  voice->ZoneCopy.level = 1.0f;
  voice->ZoneCopy.panRightPrevious = 0.0f;
  Render();
  // gain i/64; left (0.5 × 1 + 0.5 i/64); right (0 + 0.5 i/64)
  EXPECT_FLOAT_EQ(BusSample(0, 32, 0), 0.5f * (0.5f + 0.25f));
  EXPECT_FLOAT_EQ(BusSample(0, 32, 1), 0.5f * 0.25f);
  // The values reached become the start of the next buffer's ramp, so the following buffer
  // continues without a jump.
  EXPECT_EQ(voice->PrevMonitorGain, 1.0f);
  EXPECT_EQ(voice->ZoneCopy.levelPrevious, 1.0f);
  EXPECT_EQ(voice->Position, 64);
}

TEST_F(RenderVoicesTest, MonitorStaysInsideItsRegionWhereverItsPositionIs) {
  StartEngine(kStereo, 64);
  FillSamples(1000, 100, 16384, 16384);  // region [1000, 1100); silence around it
  Voice* voice = AddMonitorVoice(0, 1000, 100);
  // Position 1405 is more than four lengths past the start; going back by a single length would
  // still leave it outside, at 1305, where the samples are silent.
  voice->Position = 1100 + 3 * 100 + 5;  // far past the end, as after a shortened region
  Render();
  for (int32_t i = 0; i < 64; ++i) ASSERT_GT(BusSample(0, i, 0), 0.49f) << i;
  EXPECT_GE(voice->Position, 1000);
  EXPECT_LE(voice->Position, 1100 + 64);
}

TEST_F(RenderVoicesTest, MonitorReadsStayInsideTheSampleBuffer) {
  StartEngine(kStereo, 64, 100);  // 4,410 frames
  // Only the last frame is loud, so a full-scale output can come from no other frame.
  FillSamples(gSampleFrames - 1, 1, 32767, 32767);
  Voice* voice = AddMonitorVoice(0, gSampleFrames - 10, 1000000);  // region ends far past it
  Render();
  EXPECT_FLOAT_EQ(BusSample(0, 63, 0), 1.0f);  // held at the last frame
  voice->ZoneCopy.length = 0;  // a zero length wraps by one frame at the end
  voice->ZoneCopy.end = 60;
  // Ten frames lead from 50 to the end at 60. The other 54 must not carry the position on to 114.
  voice->Position = 50;
  Render();
  EXPECT_EQ(voice->Position, 60);
}

TEST_F(RenderVoicesTest, AnOutputBusOutsideAToDPlaysOnA) {
  StartEngine(kStereo, 64);
  FillSamples(0, 1000, 16384, 16384);
  AddMonitorVoice(7, 0, 1000);
  AddMonitorVoice(-1, 0, 1000);
  Render();
  // Two voices at 0.50002 each add up to 1.00003, so both landed on bus 0. The bus keeps the value
  // above 1; clipping belongs to the conversion for the grab.
  EXPECT_FLOAT_EQ(BusSample(0, 5, 0), 2 * 16384.0f / 32767.0f);
}
