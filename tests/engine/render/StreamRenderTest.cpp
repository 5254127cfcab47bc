#include "engine/render/StreamRenderers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/engine/render/StreamRenderFixture.h"
#include "data/records/EnvelopeDefaults.h"
#include "data/records/EnvelopeRecord.h"
#include "engine/devices/AudioDevices.h"
#include "engine/memory/AudioMemory.h"
#include "engine/render/RenderShared.h"
#include "engine/render/RenderVoice.h"
#include "engine/voices/StartVoice.h"
#include "engine/voices/VoicePool.h"

TEST(SampleValue, TheReciprocalGivesTheQuotientForEverySixteenBitValue) {
  for (int32_t s = -32768; s <= 32767; ++s) {
    ASSERT_EQ(SampleValue(static_cast<int16_t>(s)), static_cast<float>(s / 32767.0)) << s;
  }
}

TEST_F(StreamRenderTest, OnOffRisesAcrossTheFirstBufferAndHoldsInTheSecond) {
  Start(64);
  Voice* voice = StartZoneVoice(MakeZone(1000, 5000));
  RenderOne(voice);
  for (int32_t i = 0; i < 64; ++i) {
    const double gain = i / 64.0;
    ExpectFrame(i, RampValue(1000 + i, 0) * gain, RampValue(1000 + i, 1) * gain);
  }
  EXPECT_EQ(voice->AmpEnvelope.Stage, kStageDecay);
  RenderOne(voice);
  for (int32_t i = 0; i < 64; ++i) {
    const double gain = 1.0 - 0.00001 / 64 * i;
    ExpectFrame(i, RampValue(1064 + i, 0) * gain, RampValue(1064 + i, 1) * gain);
  }
  EXPECT_EQ(voice->AmpEnvelope.Stage, kStageSustain);
  EXPECT_EQ(voice->Position, 1128);
}

TEST_F(StreamRenderTest, LoopWrapCrossfadesTheTailOutOverSixtyFourFrames) {
  Start(512);
  Voice* voice = StartZoneVoice(MakeZone(1000, 200));
  HoldFullGain(voice);
  RenderOne(voice);
  for (int32_t i = 0; i < 200; ++i) ExpectRead(i, 1000 + i);
  for (int32_t j = 0; j < 64; ++j) {
    const double x = (63 - j) / 64.0;
    for (int c = 0; c < 2; ++c) {
      const double expected = (1 - x) * RampValue(1000 + j, c) + x * RampValue(1200 + j, c);
      EXPECT_NEAR(out[2 * (200 + j) + c], expected, 1e-6 * std::fabs(expected)) << j;
    }
  }
  for (int32_t i = 264; i < 400; ++i) ExpectRead(i, 800 + i);
  // The second wrap at frame 400 starts a new tail at 1200.
  ExpectFrame(400, RampValue(1000, 0) / 64 + RampValue(1200, 0) * 63 / 64,
              RampValue(1000, 1) / 64 + RampValue(1200, 1) * 63 / 64);
}

TEST_F(StreamRenderTest, ReadsFloorANegativeFraction) {
  Start(64);
  Voice* voice = StartZoneVoice(MakeZone(1000, 5000));
  HoldFullGain(voice);
  voice->Position = 2000;
  voice->Fraction = -0.25f;
  voice->Speed = 0.5f;
  RenderOne(voice);
  ExpectRead(0, 1999, 0.75);
  ExpectRead(1, 2000, 0.25);
  ExpectRead(2, 2000, 0.75);
}

TEST_F(StreamRenderTest, DriveClipLevelOffsetAndPanInThatOrder) {
  Start(64);
  ZoneRecord* zone = MakeZone(16300, 2000);
  zone->play.fuzz = 1.0f;
  zone->play.level = zone->play.levelPrevious = 0.5f;
  zone->play.overdrive = 0.1f;
  zone->play.panLeft = zone->play.panLeftPrevious = 0.5f;
  zone->play.panRight = zone->play.panRightPrevious = 0.25f;
  Voice* voice = StartZoneVoice(zone);
  HoldFullGain(voice);
  RenderOne(voice);
  const double clip = static_cast<float>(1.0 - 1.0 / 128 / 4.8);
  for (int32_t i = 0; i < 64; ++i) {
    double left = 2 * RampValue(16300 + i, 0), right = 2 * RampValue(16300 + i, 1);
    left = left > clip ? clip : left;
    right = right < -clip ? -clip : right;
    ExpectFrame(i, (left * 0.5 + 0.1) * 0.5, (right * 0.5 + 0.1) * 0.25);
  }
  EXPECT_GT(2 * RampValue(16363, 0), clip);  // the case reaches the clip on both sides
  EXPECT_LT(2 * RampValue(16363, 1), -clip);
}

TEST_F(StreamRenderTest, FuzzZeroClipsAtOneAndLevelAndPanRampAcrossTheBuffer) {
  Start(64);
  FillSamples(3000, 64, -32768, 32767);
  ZoneRecord* zone = MakeZone(3000, 2000);
  zone->play.levelPrevious = 0.0f;
  zone->play.panRightPrevious = 0.5f;
  Voice* voice = StartZoneVoice(zone);
  HoldFullGain(voice);
  RenderOne(voice);
  for (int32_t i = 0; i < 64; ++i) {
    const double level = i / 64.0;
    ExpectFrame(i, -1.0 * level, 1.0 * level * (0.5 + 0.5 / 64 * i));
  }
  EXPECT_EQ(voice->ZoneCopy.levelPrevious, 1.0f);
  EXPECT_EQ(voice->ZoneCopy.panRightPrevious, 1.0f);
}

TEST_F(StreamRenderTest, PlayOnceEndsOfTheThreeModes) {
  Start(64);
  // Mode 0: released at end - N = 1936, then the N frames before it over again.
  ZoneRecord* forward = MakeZone(1000, 1000, 0);
  forward->play.endMode = 1;
  Voice* voice = StartZoneVoice(forward);
  HoldFullGain(voice);
  for (int b = 0; b < 14; ++b) RenderOne(voice);
  RenderOne(voice);  // frames 896..959 of the note
  ExpectRead(39, 1935);
  ExpectRead(40, 1872);
  EXPECT_EQ(voice->AmpEnvelope.Stage, kStageRelease);
  EXPECT_EQ(voice->ZoneCopy.playPosition, 1000);
  EXPECT_EQ(forward->play.playPosition, 1000);

  // Mode 1: released at start + N + trunc(64 × 1.5) = 1160, reading on downwards.
  ZoneRecord* backward = MakeZone(1000, 1000, 1);
  backward->play.endMode = 1;
  voice = StartZoneVoice(backward);
  HoldFullGain(voice);
  for (int b = 0; b < 13; ++b) RenderOne(voice);  // 832 frames: 2000 down to 1169
  RenderOne(voice);
  ExpectRead(8, 1160);
  ExpectRead(9, 1159);
  EXPECT_EQ(voice->AmpEnvelope.Stage, kStageRelease);
  EXPECT_EQ(backward->play.playPosition, 1160);

  // Mode 2: no release at the top; released on the way down at start + N.
  ZoneRecord* both = MakeZone(1000, 200, 2);
  both->play.endMode = 1;
  voice = StartZoneVoice(both);
  HoldFullGain(voice);
  RenderOne(voice);  // 1000..1063
  RenderOne(voice);  // 1064..1127
  RenderOne(voice);  // 1128..1191
  RenderOne(voice);  // 1192..1199, turn at frame 8 of this buffer, then down to 1144
  EXPECT_EQ(voice->AmpEnvelope.Stage, kStageSustain);
  EXPECT_EQ(voice->Direction, 1);
  RenderOne(voice);  // down to 1081
  RenderOne(voice);  // reaches 1064 at frame 17: released, turned
  EXPECT_EQ(voice->AmpEnvelope.Stage, kStageRelease);
  EXPECT_EQ(voice->Direction, 0);
  EXPECT_EQ(both->play.playPosition, 1064);
}

TEST_F(StreamRenderTest, ForwardBackwardTurnsWithACrossfadeFromTheTurningPoint) {
  Start(256);
  Voice* voice = StartZoneVoice(MakeZone(1000, 100, 2));
  HoldFullGain(voice);
  RenderOne(voice);
  for (int32_t i = 0; i < 100; ++i) ExpectRead(i, 1000 + i);
  // Frame 100 turns: it steps back to 1099; the tail starts at 1100 and runs on upward.
  for (int c = 0; c < 2; ++c) {
    EXPECT_NEAR(out[200 + c], RampValue(1099, c) / 64 + RampValue(1100, c) * 63 / 64, 1e-6);
    EXPECT_NEAR(out[202 + c], RampValue(1099, c) * 2 / 64 + RampValue(1101, c) * 62 / 64, 1e-6);
  }
  for (int32_t i = 164; i < 200; ++i) ExpectRead(i, 1200 - i);
  // Frame 200 turns at the start: read at 1001, the tail from 1000 running downward.
  for (int c = 0; c < 2; ++c) {
    EXPECT_NEAR(out[400 + c], RampValue(1001, c) / 64 + RampValue(1000, c) * 63 / 64, 1e-6);
  }
  EXPECT_EQ(voice->Direction, 0);
  EXPECT_EQ(voice->FadeDirection, 1);
}

TEST_F(StreamRenderTest, ForwardBackwardInARegionShorterThanABufferTurnsEveryTwentyFrames) {
  Start(64);
  Voice* voice = StartZoneVoice(MakeZone(1000, 20, 2));
  HoldFullGain(voice);
  RenderOne(voice);
  for (int32_t turn : {20, 40, 60}) {
    const int64_t at = turn == 40 ? 1001 : 1019;
    const int64_t tail = turn == 40 ? 1000 : 1020;
    for (int c = 0; c < 2; ++c) {
      EXPECT_NEAR(out[2 * turn + c], RampValue(at, c) / 64 + RampValue(tail, c) * 63 / 64, 1e-6) << turn;
    }
  }
  EXPECT_EQ(voice->Direction, 1);
}

TEST_F(StreamRenderTest, ReadsAtBothEndsOfTheSampleBufferStayInside) {
  Start(64);
  const int32_t last = gSampleFrames - 1;
  // A loop ending at the last frame: its tail runs past the end and reads the last frame.
  Voice* high = StartZoneVoice(MakeZone(gSampleFrames - 50, 50, 0));
  HoldFullGain(high);
  RenderOne(high);
  for (int c = 0; c < 2; ++c) {
    EXPECT_NEAR(out[2 * 49 + c], RampValue(last, c), 1e-6);  // k + 1 held at the last frame
    EXPECT_NEAR(out[2 * 50 + c], RampValue(last - 49, c) / 64 + RampValue(last, c) * 63 / 64, 1e-6);
  }
  // Backward, playing once from frame 0: the release plays on below frame 0, reading frame 0.
  ZoneRecord* low = MakeZone(0, 100, 1);
  low->play.endMode = 1;
  low->play.jumpToStart = 0;
  low->play.playPosition = 10;
  EnvelopeRecord slow{};
  slow.release = 99;  // 6980 buffers at 64 frames
  slow.sustain = 100;
  ComputeEnvelopeRates(slow);
  low->ampEnvelope = &slow;
  Voice* voice = StartZoneVoice(low);
  HoldFullGain(voice);
  for (int b = 0; b < 20; ++b) RenderOne(voice);
  EXPECT_LT(voice->Position, -1000);
  // Released in buffer 1: buffer 20 starts at 1 - 18 / 6980 and falls 1 / 6980 per buffer.
  const double gain = 1.0 - 18.0 / 6980 - 63.0 / (6980.0 * 64);
  ExpectFrame(63, 0.0, RampValue(0, 1) * gain);
  // A region from a file past the end reads the last frame.
  ZoneRecord* beyond = MakeZone(gSampleFrames + 5000, 100, 0);
  voice = StartZoneVoice(beyond);
  HoldFullGain(voice);
  RenderOne(voice);
  ExpectRead(10, last);
}

TEST_F(StreamRenderTest, ASpeedAboveTheLengthKeepsTheReadPointBounded) {
  Start(64);
  // Region 2000..2100, speed 5000: after a buffer the read point lies within one step of
  // where the wraps leave it. Mode 1's margin of trunc(64 × 5000.5) frames is held to half
  // the region: it turns at 2050 and restarts at most at 2100.
  struct Case {
    int32_t mode;
    int64_t lowest, highest;
  };
  const Case cases[] = {{0, 1999, 7100}, {1, -2950, 2100}, {2, -3000, 7100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ZoneRecord* zone = MakeZone(2000, 100, c.mode);
    Voice* voice = StartZoneVoice(zone);
    HoldFullGain(voice);
    voice->Speed = 5000.0f;
    for (int b = 0; b < 100000; ++b) {
      RenderVoice(*voice, voice->ZoneCopy);
      const int64_t at = voice->Position + static_cast<int64_t>(voice->Fraction);
      ASSERT_GE(at, c.lowest) << b;
      ASSERT_LE(at, c.highest) << b;
    }
    EXPECT_LT(std::fabs(voice->Fraction), 1.0f);
    zonesMade = 0;
  }
}

TEST_F(StreamRenderTest, AnOutputBusOutsideTheFourPlaysOnBusA) {
  Start(64);
  ZoneRecord* zone = MakeZone(1000, 1000);
  zone->play.outputBus = 7;
  Voice* voice = StartZoneVoice(zone);
  HoldFullGain(voice);
  RenderOne(voice, 0);
  ExpectRead(5, 1005);
}

TEST_F(StreamRenderTest, ReadsPastFrameTwoToTheTwentyFourStayExact) {
  Start(64, 381000);  // 16,802,100 frames
  ASSERT_GT(gSampleFrames, (1 << 24) + 1000);
  Voice* voice = StartZoneVoice(MakeZone((1 << 24) + 3, 500));
  HoldFullGain(voice);
  voice->Speed = 0.5f;
  RenderOne(voice);
  ExpectRead(0, (1 << 24) + 3);
  ExpectRead(1, (1 << 24) + 3, 0.5);
  ExpectRead(63, (1 << 24) + 34, 0.5);
}

TEST_F(StreamRenderTest, SilentAndUnknownModesRenderNothingAndMoveNoEnvelope) {
  Start(64);
  for (int32_t mode : {6, 10, -1}) {
    Voice* voice = StartZoneVoice(MakeZone(1000, 1000, mode));
    RenderOne(voice);
    EXPECT_EQ(voice->AmpEnvelope.Stage, kStageAttack);
    EXPECT_EQ(voice->AmpLevel, 0.0f);
    EXPECT_EQ(out[10], 0.0f);
    zonesMade = 0;
  }
}

TEST_F(StreamRenderTest, FilterSweepsToZeroAndToTheCeilingStayFinite) {
  Start(64);
  EnvelopeRecord sweep{};
  sweep.attack = 20;
  sweep.decay = 20;
  sweep.sustain = 100;
  ComputeEnvelopeRates(sweep);
  for (int32_t type : {1, 2, 3, 4}) {
    for (float depth : {-4.0f, 4.0f}) {
      SCOPED_TRACE(type * 10 + (depth > 0));
      ZoneRecord* zone = MakeZone(1000, 3000, 0);
      zone->play.filterType = type;
      zone->play.filterFrequency = 0.3f;
      zone->play.filterQ = 0.9f;
      zone->play.filterFrequencyDepth = depth;
      zone->play.filterQDepth = 1.0f;
      zone->frequencyEnvelope = &sweep;
      zone->qEnvelope = &sweep;
      Voice* voice = StartZoneVoice(zone);
      HoldFullGain(voice);
      for (int b = 0; b < 10000; ++b) {
        RenderOne(voice);
        ASSERT_TRUE(std::isfinite(out[0]) && std::fabs(out[0]) < 1000.0f) << b;
      }
      for (float h : voice->BiquadHistory) EXPECT_TRUE(std::isfinite(h));
      zonesMade = 0;
    }
  }
}

TEST_F(StreamRenderTest, BackwardLoopsReadOnlyInsideTheirRegion) {
  Start(64);
  // With the ramp buffer and a gain of 1, a left value names the frame read: a value from
  // the region (a read, an interpolation or a crossfade of reads) lies in start .. end.
  struct Case {
    int32_t length;
    float speed;
  };
  const Case cases[] = {{40, 1.0f}, {40, 0.5f}, {40, 3.0f}, {100, 1.0f}, {1000, 1.0f}, {1000, 2.5f}, {5, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.length << " at " << c.speed);
    Voice* voice = StartZoneVoice(MakeZone(1000, c.length, 1));
    HoldFullGain(voice);
    voice->FadeFactor = -1.0f;
    voice->Speed = c.speed;
    for (int b = 0; b < 100; ++b) {
      RenderOne(voice);
      for (int32_t i = 0; i < 64; ++i) {
        const double frame = out[2 * i] * 32767.0;
        ASSERT_GE(frame, 1000 - 1e-3) << b << " " << i;
        ASSERT_LE(frame, 1000 + c.length + 1e-3) << b << " " << i;
      }
    }
    zonesMade = 0;
  }
}
