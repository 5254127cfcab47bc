/*
 * Runs the output callback on an offline device and checks what a buffer leaves behind in the
 * device channels, the buses and the global counters. StartEngine comes first, as it fixes the
 * device layout and buffer size; a test then adds voices, renders and reads the results. In a
 * normal buffer voices reach the buses, buses are added to the device pairs assigned to them, and
 * MIDI is dispatched afterwards. A held lock, a wrong size or a missing output list must leave the
 * voice where it was.
 */
#include "engine/render/OutputCallback.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/EngineFixture.h"
#include "engine/devices/AudioDevices.h"
#include "engine/memory/AudioMemory.h"
#include "engine/EngineControl.h"
#include "engine/exports/OutputGrab.h"
#include "engine/render/OutputMix.h"
#include "engine/voices/VoicePool.h"
#include "platform/realtime/EngineLock.h"

namespace {

using OutputCallbackTest = EngineFixture;

const OfflineDeviceLayout kStereo{1, {2}};
// Samples are divided by 32767, so 16384 comes out slightly above one half and 32767 as exactly 1.
constexpr float kHalf = 16384.0f / 32767.0f;

float Sample(int32_t buffer, int32_t frame, int32_t channel) {
  const AudioBuffer& b = OfflineOutputList().buffers[buffer];
  // Channels are interleaved: frame 10, channel 1 of a stereo buffer is element 21.
  return b.data[frame * b.channels + channel];
}

bool DeviceSilent() {
  const AudioBufferList& list = OfflineOutputList();
  for (int32_t b = 0; b < list.count; ++b) {
    for (int32_t i = 0; i < list.buffers[b].frames * list.buffers[b].channels; ++i) {
      if (list.buffers[b].data[i] != 0.0f) return false;
    }
  }
  return true;
}

}  // namespace

TEST_F(OutputCallbackTest, WithNoVoiceTheBusesClearAndNothingMoves) {
  StartEngine(kStereo, 64);
  gBusPosition = 100;
  for (float* bus : gOutputBuses) {
    // A bus is interleaved stereo, so position 100 begins at float 200 and 64 frames cover 128
    // floats. The 0.75 makes the clearing visible.
    for (int32_t i = 0; i < 2 * 64; ++i) bus[200 + i] = 0.75f;
  }
  // A stale count: the 0 expected below shows that the callback sets it anew.
  gPlayingVoiceCount = 5;
  ASSERT_EQ(RenderOfflineBuffers(1), 1);
  for (float* bus : gOutputBuses) {
    for (int32_t i = 0; i < 2 * 64; ++i) ASSERT_EQ(bus[200 + i], 0.0f);
  }
  EXPECT_TRUE(DeviceSilent());
  EXPECT_EQ(gPlayingVoiceCount.load(), 0);
  EXPECT_EQ(gBusPosition.load(), 100);
  EXPECT_EQ(gGrabCountdown.load(), 0);
}

TEST_F(OutputCallbackTest, AnAuditionIsHeardButMovesNeitherBusNorGrab) {
  StartEngine(kStereo, 64);
  FillSamples(0, 1000, 16384, 16384);
  AddMonitorVoice(0, 0, 1000, kAuditionKey);
  ASSERT_EQ(RenderOfflineBuffers(1), 1);
  EXPECT_FLOAT_EQ(Sample(0, 10, 0), kHalf);
  // The position starts at 1; a played note would have taken it to 65.
  EXPECT_EQ(gBusPosition.load(), 1);
  EXPECT_EQ(gGrabCountdown.load(), 0);
  EXPECT_EQ(gOutputGrabPosition.load(), 0);
}

TEST_F(OutputCallbackTest, APlayedNoteMovesTheBusAndWrapsItToOne) {
  StartEngine(kStereo, 512, 1000, 1000, 100);  // rings of 4,410 frames
  AddPlayingVoice(kStageSustain);
  RenderOfflineBuffers(1);
  EXPECT_EQ(gBusPosition.load(), 513);
  gBusPosition = 4410 - 512;
  RenderOfflineBuffers(1);
  EXPECT_EQ(gBusPosition.load(), 1);  // reached the ring's length
  gBusPosition = 4400;
  RenderOfflineBuffers(1);  // this buffer ran 502 frames past the ring's end
  // The excess is dropped, not carried over: the position restarts at 1, not at 502.
  EXPECT_EQ(gBusPosition.load(), 1);
}

namespace {

struct MixCase {
  const char* name;
  OfflineDeviceLayout layout;
  int8_t pairA, pairB;  // device pairs fed by outputs A (left 1.0, right ½) and B (0.25)
  // Where output A's left/right and output B's left should be found: buffer, channel.
  int32_t aLeftBuffer, aLeftChannel, aRightBuffer, aRightChannel;
  int32_t bBuffer, bChannel;  // -1: the device lacks B's pair
};

// Pairs count from 1 through the buffers in order. With buffers of 3 and 2 channels, pair 1 is
// channels 0 and 1 of the first, its third channel is passed over, and pair 2 is the second
// buffer.
const MixCase kMixCases[] = {
    {"mono buffers", {4, {1, 1, 1, 1}}, 2, 1, 2, 0, 3, 0, 0, 0},
    {"one interleaved buffer", {1, {4}}, 2, 1, 0, 2, 0, 3, 0, 0},
    {"pairs numbered across buffers", {2, {2, 4}}, 3, 1, 1, 2, 1, 3, 0, 0},
    {"an odd channel holds no pair", {2, {3, 2}}, 2, 1, 1, 0, 1, 1, 0, 0},
    {"a pair the device lacks", {1, {2}}, 1, 5, 0, 0, 0, 1, -1, -1},
    {"two outputs on one pair add", {1, {2}}, 1, 1, 0, 0, 0, 1, 0, 0},
};

}  // namespace

TEST_F(OutputCallbackTest, BusesReachTheirPairsInEveryDeviceLayout) {
  for (const MixCase& c : kMixCases) {
    SCOPED_TRACE(c.name);
    StartEngine(c.layout, 64);
    FillSamples(0, 100, 32767, 16384);
    FillSamples(1000, 100, 8192, 0);
    AddMonitorVoice(0, 0, 100);
    AddMonitorVoice(1, 1000, 100);
    gOutputPairs[0] = c.pairA;
    gOutputPairs[1] = c.pairB;
    ASSERT_EQ(RenderOfflineBuffers(1), 1);
    const float bLeft = 8192.0f / 32767.0f;
    const bool shared = c.pairA == c.pairB;
    for (int32_t i : {0, 31, 63}) {
      EXPECT_FLOAT_EQ(Sample(c.aLeftBuffer, i, c.aLeftChannel), 1.0f + (shared ? bLeft : 0.0f));
      EXPECT_FLOAT_EQ(Sample(c.aRightBuffer, i, c.aRightChannel), kHalf);
      if (c.bBuffer >= 0 && !shared) {
        EXPECT_FLOAT_EQ(Sample(c.bBuffer, i, c.bChannel), bLeft);
      }
    }
    float total = 0.0f;
    const AudioBufferList& list = OfflineOutputList();
    for (int32_t b = 0; b < list.count; ++b) {
      for (int32_t s = 0; s < list.buffers[b].frames * list.buffers[b].channels; ++s) {
        total += list.buffers[b].data[s];
      }
    }
    // Per frame, output A adds 1 + kHalf and output B only its left value, since its right samples
    // are 0. B adds nothing when the device lacks its pair.
    const float expected = 64 * (1.0f + kHalf + (c.bBuffer >= 0 ? bLeft : 0.0f));
    EXPECT_NEAR(total, expected, 1e-3);  // nothing else was written anywhere
    // Each layout gets a fresh engine. The last SetUp is matched by the framework's own TearDown.
    TearDown();
    SetUp();
  }
}

TEST_F(OutputCallbackTest, NoPairOrNoConnectionMixesNothing) {
  StartEngine(kStereo, 64);
  FillSamples(0, 100, 32767, 32767);
  AddMonitorVoice(0, 0, 100);
  // The first pair is 1, so both 0 and the -3 below must be skipped, not used as an index.
  gOutputPairs[0] = 0;
  RenderOfflineBuffers(1);
  EXPECT_TRUE(DeviceSilent());
  gOutputPairs[0] = -3;
  RenderOfflineBuffers(1);
  EXPECT_TRUE(DeviceSilent());
}

TEST_F(OutputCallbackTest, ALevelChangeRampsAcrossOneBuffer) {
  StartEngine(kStereo, 64);
  FillSamples(0, 1000, 32767, 32767);
  AddMonitorVoice(0, 0, 1000);
  // Each previous level sits eight places after its current one.
  gOutputLevels[0] = 1.0f;   // current left A
  gOutputLevels[8] = 0.0f;   // previous left A
  gOutputLevels[4] = 0.5f;   // current right A
  gOutputLevels[12] = 0.5f;  // previous right A
  RenderOfflineBuffers(1);
  for (int32_t i : {0, 1, 16, 63}) {
    // The ramp starts at the previous level and stops one step short of the new one: frame 63 has
    // 63/64, and the next buffer begins at 1.
    EXPECT_FLOAT_EQ(Sample(0, i, 0), i / 64.0f);
    EXPECT_FLOAT_EQ(Sample(0, i, 1), 0.5f);
  }
  // The new level becomes the previous one after the buffer; otherwise the next buffer would ramp
  // from 0 again.
  EXPECT_EQ(gOutputLevels[8], 1.0f);
  RenderOfflineBuffers(1);
  EXPECT_FLOAT_EQ(Sample(0, 0, 0), 1.0f);
}

TEST_F(OutputCallbackTest, RenderTimeAndLoadComeFromTheInjectedClock) {
  StartEngine(kStereo, 64);
  gClockStep = 145;
  RenderOfflineBuffers(1);
  EXPECT_EQ(gRenderMicroseconds.load(), 145);
  ComputeProcessingLoad();
  // The load is a percentage, 145 × 100 / 1451 or about 10. The divisor is 64 / 44100 s in whole
  // microseconds.
  EXPECT_FLOAT_EQ(gProcessingLoad, 14500.0f / 1451.0f);  // 64 frames last 1451 µs
  gClockNow = 0xFFFFFF00u;  // the high word changes during the buffer
  gClockStep = 0x200;
  RenderOfflineBuffers(1);
  // The clock moved on by 0x200, which is 512, yet the time reported across the change is 123.
  EXPECT_EQ(gRenderMicroseconds.load(), 123);
}

TEST_F(OutputCallbackTest, MidiIsDispatchedAfterEveryBufferUnlessStopped) {
  StartEngine(kStereo, 64);
  RenderOfflineBuffers(3);
  EXPECT_EQ(gDispatchCalls, 3);
  gAudioStopped = 1;
  AddPlayingVoice(kStageSustain);
  RenderOfflineBuffers(2);
  EXPECT_EQ(gDispatchCalls, 3);
  // The first three buffers had no voice and left the position at 1, so two buffers of 64 frames
  // make 129.
  EXPECT_EQ(gBusPosition.load(), 129);  // rendering went on
  gAudioStopped = 0;
}

TEST_F(OutputCallbackTest, AHeldLockGivesASilentCountedBufferAndNothingElse) {
  StartEngine(kStereo, 64);
  FillSamples(0, 1000, 32767, 32767);
  Voice* voice = AddMonitorVoice(0, 0, 1000);
  // A step other than 0, so that the render time of 0 below shows that no time was stored.
  gClockStep = 50;
  const uint32_t dropouts = gAudioDropouts.load();
  // The lock stays held for the whole render call, so the callback must give up on it at once;
  // waiting would never end.
  LockEngine();
  RenderOfflineBuffers(1);
  UnlockEngine();
  EXPECT_EQ(gAudioDropouts.load(), dropouts + 1);
  EXPECT_TRUE(DeviceSilent());
  EXPECT_EQ(voice->Position, 0);
  EXPECT_EQ(gBusPosition.load(), 1);
  EXPECT_EQ(gDispatchCalls, 0);
  EXPECT_EQ(gRenderMicroseconds.load(), 0);
  RenderOfflineBuffers(1);
  // The voice plays its first 64 frames only now: a dropped buffer delays the sound and skips none
  // of it.
  EXPECT_EQ(voice->Position, 64);
}

TEST_F(OutputCallbackTest, ABufferOfAnotherSizeIsSilentCountedAndFlagged) {
  StartEngine(kStereo, 64);
  FillSamples(0, 1000, 32767, 32767);
  Voice* voice = AddMonitorVoice(0, 0, 1000);
  // Cleared so that the 1 checked below can only come from this buffer.
  gBufferSizeChanged = 0;
  const uint32_t wrong = gWrongSizeBuffers.load();
  // The second argument is the size handed to the callback, 128 frames against the 64 the engine
  // was started with. The whole buffer is refused, not just the frames past 64.
  RenderOfflineBuffers(1, 128);
  EXPECT_EQ(gWrongSizeBuffers.load(), wrong + 1);
  EXPECT_EQ(gBufferSizeChanged.load(), 1);
  EXPECT_TRUE(DeviceSilent());
  EXPECT_EQ(voice->Position, 0);
  EXPECT_EQ(gBusPosition.load(), 1);
}

TEST_F(OutputCallbackTest, WithoutAnOutputListOnlyTimeAndMidiMove) {
  StartEngine(kStereo, 64);
  Voice* voice = AddMonitorVoice(0, 0, 1000);
  gClockStep = 10;
  AudioBufferList empty{0, nullptr};
  // Called directly to pass a null list, then an empty one; both count as no output. Unlike under
  // a held lock, time is stored and MIDI dispatched.
  EXPECT_EQ(OutputIOProc(nullptr, nullptr), 0);
  EXPECT_EQ(OutputIOProc(nullptr, &empty), 0);
  EXPECT_EQ(gRenderMicroseconds.load(), 10);
  EXPECT_EQ(gDispatchCalls, 2);
  EXPECT_EQ(voice->Position, 0);
}

TEST_F(OutputCallbackTest, PeaksAreTheLargestPositiveSamples) {
  StartEngine(kStereo, 64);
  // The right channel is the larger in size but negative throughout, so its peak stays 0: no
  // absolute value is taken.
  FillSamples(0, 1000, 16384, -20000);
  AddMonitorVoice(2, 0, 1000);
  RenderOfflineBuffers(1);
  EXPECT_EQ(gOutputPeaks[0].load(), 16384);
  EXPECT_EQ(gOutputPeaks[1].load(), 0);
}
