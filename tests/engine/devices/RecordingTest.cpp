// Audio input through the offline device: conversion, peaks, the gate, looping and play-once
// recordings into the Sample Buffer, the channel modes, and the split-stream path.
#include "engine/devices/AudioInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/engine/EngineFixture.h"
#include "engine/devices/AudioDevices.h"
#include "engine/memory/AudioMemory.h"
#include "engine/devices/AudioPreferences.h"
#include "engine/AudioStartup.h"
#include "engine/EngineControl.h"
#include "engine/voices/ReleaseVoice.h"
#include "engine/voices/StartVoice.h"
#include "engine/voices/VoicePool.h"
#include "platform/audio/AudioBackends.h"
#include "platform/audio/OfflineBackend.h"

namespace {

constexpr int32_t kFrames = 64;
constexpr int16_t kSentinel = 777;
const OfflineDeviceLayout kStereo{1, {2}};

struct RecordingTest : EngineFixture {
  void SetUp() override {
    EngineFixture::SetUp();
    const AudioBackend* list[] = {&gOfflineBackend};
    SetAudioBackends(list, 1);
    gPreferencesLoaded = 0;
    ASSERT_TRUE(ConfigureOfflineDevice(kStereo, kStereo, kFrames));
    ASSERT_EQ(InitAudio(), 1);
    ASSERT_EQ(AllocateAudioMemory({1000, 1000, 100}), 1);
  }
  void TearDown() override {
    EngineFixture::TearDown();
    SetAudioBackends(nullptr, 0);
    gAudioDeviceCount = 0;
    gForceSplitStreams = false;
  }
  void Start() {
    StartAudio();
    ASSERT_EQ(gAudioRunning.load(), 1);
    ASSERT_EQ(gInputFrames, kFrames);
  }
  // Every input frame of the next buffers: left and right.
  static void Input(float left, float right) {
    AudioBuffer& buffer = OfflineInputList().buffers[0];
    for (int32_t i = 0; i < buffer.frames; ++i) {
      buffer.data[2 * i] = left;
      buffer.data[2 * i + 1] = right;
    }
  }
  // A Rec. zone over [start, start + length) with full input level and an open gate.
  ZoneRecord MakeZone(int32_t start, int32_t length, int32_t endMode) {
    ZoneRecord zone{};
    zone.play.type = kZoneRec;
    zone.play.start = start;
    zone.play.length = length;
    zone.play.end = start + length;
    zone.play.playPosition = start;
    zone.play.jumpToStart = 1;
    zone.play.endMode = endMode;
    zone.play.inputLevel = 1.0f;
    zone.play.feedback = 0.5f;
    zone.play.voiceLimit = 4;
    return zone;
  }
  Voice* Record(ZoneRecord& zone) {
    Voice* voice = PopFreeVoice();
    StartVoice(voice, &zone, 0, 60, 100);
    PushActiveVoice(voice);
    return voice;
  }
  static int16_t Left(int32_t frame) { return gSampleBuffer[2 * frame]; }
  static int16_t Right(int32_t frame) { return gSampleBuffer[2 * frame + 1]; }
};

}  // namespace

TEST_F(RecordingTest, DeviceSamplesBecomeClippedSixteenBitValuesAndPeaks) {
  gInputPairs[1] = 2;  // a pair this stereo device does not have
  Start();
  struct Case {
    float in;
    int16_t out;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {{1.0f, 32760},  {-1.0f, -32760}, {0.5f, 16380},
                        {2.0f, 32760},  {-7.0f, -32760}, {std::nanf(""), 0},
                        {inf, 32760},   {-inf, -32760},  {0.00003f, 0},
                        {-0.25f, -8190}};
  for (const Case& c : cases) {
    for (int16_t& s : gInputPairBuffers[1]) s = 1234;
    Input(c.in, -c.in);
    ASSERT_EQ(RenderOfflineBuffers(1), 1);
    EXPECT_EQ(gInputPairBuffers[0][2 * 10], c.out) << c.in;
    const int16_t negated = std::isnan(c.in) ? 0 : static_cast<int16_t>(-c.out);
    EXPECT_EQ(gInputPairBuffers[0][2 * 10 + 1], negated) << c.in;
    EXPECT_EQ(gInputPeaks[0][0].load(), c.out > 0 ? c.out : 0) << c.in;
    EXPECT_EQ(gInputPeaks[1][0].load(), negated > 0 ? negated : 0) << c.in;
    EXPECT_EQ(gInputPairBuffers[1][2 * 63], 0) << "a missing pair is silent";
  }
}

TEST_F(RecordingTest, TheGateOpensOnEitherChannelAndShutsWhenBothFallBelow) {
  Start();
  ZoneRecord zone = MakeZone(1000, 5000, 0);
  zone.play.gateOn = 10;   // 2560
  zone.play.gateOff = 5;   // 1280
  Voice* voice = Record(zone);
  Input(2000.0f / 32760, 0.0f);
  RenderOfflineBuffers(1);
  EXPECT_EQ(voice->GateOpen, 0);
  EXPECT_EQ(voice->WritePosition, 1000);
  Input(3000.0f / 32760, 0.0f);
  RenderOfflineBuffers(1);
  EXPECT_EQ(voice->GateOpen, 1);
  EXPECT_EQ(voice->WritePosition, 1000 + kFrames);
  Input(1300.0f / 32760, 0.0f);  // above the shutting level: stays open
  RenderOfflineBuffers(1);
  EXPECT_EQ(voice->GateOpen, 1);
  Input(1200.0f / 32760, 1000.0f / 32760);
  RenderOfflineBuffers(1);
  EXPECT_EQ(voice->GateOpen, 0);
  EXPECT_EQ(voice->WritePosition, 1000 + 2 * kFrames);
  // A note-off while the gate is shut ends the recording on the next input buffer.
  ReleaseVoice(*voice);
  RenderOfflineBuffers(1);
  EXPECT_EQ(gRecordingVoiceCount.load(), 0);
  EXPECT_EQ(gActiveVoices, nullptr);
}

TEST_F(RecordingTest, ALoopingRecordingFillsItsRegionAndCrossfadeThenMixesByFeedback) {
  for (bool split : {false, true}) {
    SCOPED_TRACE(split ? "split streams" : "one stream");
    StopAudio();
    gForceSplitStreams = split;
    Start();
    FillSamples(0, 1000, kSentinel, kSentinel);
    ZoneRecord zone = MakeZone(100, 200, 0);  // end 300, crossfade 64: first pass to 363
    Voice* voice = Record(zone);
    Input(0.25f, 0.25f);  // 8190
    RenderOfflineBuffers(4);
    EXPECT_EQ(Left(100), 0);        // fade-in: i / N
    EXPECT_EQ(Left(132), 4095);
    EXPECT_EQ(Right(163), 8062);    // trunc(63 / 64 × 8190)
    EXPECT_EQ(Left(164), 8190);
    EXPECT_EQ(Left(355), 8190);
    EXPECT_EQ(Left(356), kSentinel);
    EXPECT_EQ(voice->FirstPass, 1);
    RenderOfflineBuffers(1);  // 356..363, then back by 264 to 100..155
    EXPECT_EQ(voice->FirstPass, 0);
    EXPECT_EQ(Left(363), 8190);
    EXPECT_EQ(Left(364), kSentinel);
    EXPECT_EQ(Left(99), kSentinel);
    EXPECT_EQ(Left(100), 8190);     // 0.5 × 0 + 8190
    EXPECT_EQ(Left(132), 10237);    // trunc(0.5 × 4095 + 8190)
    EXPECT_EQ(voice->WritePosition, 156);
    RenderOfflineBuffers(1);
    EXPECT_EQ(Left(200), 12285);    // 0.5 × 8190 + 8190
    EXPECT_EQ(voice->RecordedFrames, 6 * kFrames);
    StopAudio();
  }
}

// Recordings that meet the end of their region plus crossfade, or the Sample Buffer's end
// first: frame by frame, nothing outside [start, limit) is touched in any pass; a looping
// recording keeps coming back to its start, a play-once one writes full level up to the limit
// and ends there.
TEST_F(RecordingTest, EveryPassStaysInsideTheRegionAndItsCrossfade) {
  Start();
  const int32_t last = gSampleFrames;
  struct Case {
    const char* what;
    int32_t start;
    int32_t length;  // 0: Dynamic, to the Sample Buffer's end
    int32_t endMode;
    int32_t limit;  // the first frame no pass may write
  };
  const Case cases[] = {
      {"looping, crossfade inside", 100, 200, 0, 364},
      {"looping, crossfade past the buffer", last - 300, 270, 0, last},
      {"looping, region to the buffer's end", last - 300, 300, 0, last},
      {"looping Dynamic from frame 0", 0, 0, 0, last},
      {"looping Dynamic", 1000, 0, 0, last},
      {"play-once, crossfade inside", 100, 200, 1, 364},
      {"play-once, crossfade past the buffer", last - 300, 270, 1, last},
      {"play-once Dynamic", 1000, 0, 1, last},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FillSamples(0, last, kSentinel, kSentinel);
    ZoneRecord zone = MakeZone(c.start, c.length == 0 ? 1 : c.length, c.endMode);
    zone.play.absoluteStart = c.start;
    if (c.length == 0) zone.play.dynamicLength = -1;
    Voice* voice = Record(zone);
    Input(0.25f, 0.25f);  // 8190
    const int32_t span = c.limit - c.start;
    RenderOfflineBuffers((5 * span / 2) / kFrames + 2);  // two and a half passes
    int32_t outside = 0, unwritten = 0, faded = 0;
    for (int32_t f = 0; f < last; ++f) {
      const bool inside = f >= c.start && f < c.limit;
      if (!inside && (Left(f) != kSentinel || Right(f) != kSentinel)) ++outside;
      if (inside && Left(f) == kSentinel) ++unwritten;
      if (inside && c.endMode == 1 && f >= c.start + kFrames && Left(f) != 8190) ++faded;
    }
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(unwritten, 0);
    EXPECT_EQ(faded, 0);
    if (c.endMode == 0) {
      EXPECT_EQ(voice->FirstPass, 0);
      EXPECT_GE(voice->WritePosition, c.start);
      EXPECT_LT(voice->WritePosition, c.limit);
      EXPECT_EQ(voice->FinishRequest, 0);
      ReleaseVoice(*voice);
      RenderOfflineBuffers(4);
    }
    EXPECT_EQ(gRecordingVoiceCount.load(), 0);
    EXPECT_EQ(gActiveVoices, nullptr);
  }
}

// A note-off fades a recording out over 128 frames from where it is; near the end of a
// play-once region plus crossfade the fade is cut there and the voice ends.
TEST_F(RecordingTest, ANoteOffFadesOutAndTheFadeEndsAtTheRegionsLimit) {
  Start();
  struct Case {
    const char* what;
    int32_t length;
    int32_t endMode;
    int32_t lastWritten;
  };
  const Case cases[] = {
      {"inside a long loop", 1000, 0, 64 + 127},
      {"past a play-once region's limit", 100, 1, 163},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FillSamples(0, 2000, kSentinel, kSentinel);
    ZoneRecord zone = MakeZone(0, c.length, c.endMode);
    Voice* voice = Record(zone);
    Input(0.25f, 0.25f);
    RenderOfflineBuffers(1);
    ReleaseVoice(*voice);
    RenderOfflineBuffers(4);
    EXPECT_EQ(Left(64), 8190);    // factor 1 - 0 / 128
    EXPECT_EQ(Left(65), 8126);    // trunc(8190 × 127 / 128)
    EXPECT_EQ(Right(c.lastWritten), static_cast<int16_t>(8190 * (128 - (c.lastWritten - 64)) / 128));
    EXPECT_EQ(Left(c.lastWritten + 1), kSentinel);
    EXPECT_EQ(gRecordingVoiceCount.load(), 0);
    EXPECT_EQ(gActiveVoices, nullptr);
  }
}

TEST_F(RecordingTest, ChannelModesChooseWhatIsRecordedAndWhatStays) {
  struct Case {
    int32_t mode;
    int16_t left, right;
  };
  const Case cases[] = {{0, 16380, -8190},     {1, 16380, 16380},    {2, -8190, -8190},
                        {3, 16380, kSentinel}, {4, kSentinel, -8190}, {9, kSentinel, -8190}};
  Start();
  for (const Case& c : cases) {
    FillSamples(0, 1000, kSentinel, kSentinel);
    ZoneRecord zone = MakeZone(0, 500, 0);
    zone.play.inputChannels = c.mode;  // a stray mode is held to the last one
    Voice* voice = Record(zone);
    Input(0.5f, -0.25f);
    RenderOfflineBuffers(2);
    EXPECT_EQ(Left(100), c.left) << c.mode;
    EXPECT_EQ(Right(100), c.right) << c.mode;
    ReleaseVoice(*voice);
    RenderOfflineBuffers(3);
    ASSERT_EQ(gActiveVoices, nullptr) << c.mode;
  }
}

TEST_F(RecordingTest, OverdubbingInTheFirstPassClipsTheSum) {
  Start();
  FillSamples(0, 1000, 20000, -20000);
  ZoneRecord zone = MakeZone(0, 500, 0);
  zone.play.overdub = 1;
  Record(zone);
  Input(20000.5f / 32760, -20000.5f / 32760);
  RenderOfflineBuffers(2);
  EXPECT_EQ(Left(100), 32760);
  EXPECT_EQ(Right(100), -32760);
  EXPECT_EQ(Left(0), 20000);  // fade-in frame 0 adds nothing
}
