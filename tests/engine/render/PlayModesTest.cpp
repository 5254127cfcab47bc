#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "data/records/BuiltinTables.h"
#include "data/records/PatternRecord.h"
#include "engine/render/FindMatchingFrame.h"
#include "engine/render/RenderVoice.h"
#include "engine/voices/StartVoice.h"
#include "tests/engine/render/StreamRenderFixture.h"

namespace {

struct PlayModesTest : StreamRenderTest {
  // An element of `length` frames of read offset, its follower itself until linked.
  static PatternElement Element(int32_t offset, int32_t length, int32_t repeats, float amplitude = 1.0f,
                                float pan = 0.5f, int32_t direction = 0, float pitch = 1.0f) {
    PatternElement e{};
    e.offset = offset;
    e.length = length;
    e.repeats = repeats;
    e.pitch = pitch;
    e.amplitude = amplitude;
    e.pan = pan;
    e.direction = direction;
    return e;
  }
  // A resonator voice at frame 1000 with tap distance `j`, feedback `k` and an empty line.
  Voice* ResonatorVoice(float j, float k) {
    ZoneRecord* zone = MakeZone(1000, 5000, 8);
    zone->play.resonance = j;
    zone->play.resonanceDepth = k;
    Voice* voice = StartZoneVoice(zone);
    HoldFullGain(voice);
    for (float& v : voice->ResonatorDelay) v = 0.0f;
    voice->ResonatorDelayIndex = 0;
    return voice;
  }
  ZoneRecord* PatternZone(int32_t start, int32_t length, int32_t mode, PatternElement* first) {
    ZoneRecord* zone = MakeZone(start, length, mode);
    zone->play.patternElements = first;
    zone->play.patternNumber = 0;
    return zone;
  }
};

}  // namespace

TEST_F(PlayModesTest, SpiralFoldsItsRunsBackWithinEachBuffer) {
  Start(8);
  struct Case {
    int32_t spiral;
    std::vector<int32_t> frames;
    int32_t position;
  };
  const Case cases[] = {
      {3, {1000, 1001, 1002, 1002, 1002, 1001, 1002, 1002}, 1002},
      {1, {1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000}, 1000},
      {0, {1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007}, 1008},
      {-4, {1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007}, 1008},
      {INT32_MIN, {1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007}, 1008},
      {8, {1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007}, 1008},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spiral);
    ZoneRecord* zone = MakeZone(1000, 5000, 3);
    zone->play.spiral = c.spiral;
    Voice* voice = StartZoneVoice(zone);
    HoldFullGain(voice);
    RenderOne(voice);
    for (int32_t i = 0; i < 8; ++i) ExpectRead(i, c.frames[i]);
    EXPECT_EQ(voice->Position, c.position);
    zonesMade = 0;
  }
}

TEST_F(PlayModesTest, SpiralProgressPerBufferAndHeldFramesWithoutTheOffset) {
  Start(512);
  const int32_t progress[][2] = {{4, 2}, {16, 12}, {64, 20}, {100, 82}, {256, 2}};
  for (const auto& p : progress) {
    SCOPED_TRACE(p[0]);
    ZoneRecord* zone = MakeZone(1000, 100000, 3);
    zone->play.spiral = p[0];
    Voice* voice = StartZoneVoice(zone);
    HoldFullGain(voice);
    RenderOne(voice);
    EXPECT_EQ(voice->Position, 1000 + p[1]);
    RenderOne(voice);
    EXPECT_EQ(voice->Position, 1000 + 2 * p[1]);
    zonesMade = 0;
  }
  // S = 3 at 8 frames: frames 3, 4 and 7 are held, and get no offset.
  Start(8);
  ZoneRecord* zone = MakeZone(1000, 5000, 3);
  zone->play.spiral = 3;
  zone->play.overdrive = 0.25f;
  Voice* voice = StartZoneVoice(zone);
  HoldFullGain(voice);
  RenderOne(voice);
  ExpectFrame(2, RampValue(1002, 0) + 0.25, RampValue(1002, 1) + 0.25);
  ExpectFrame(3, RampValue(1002, 0), RampValue(1002, 1));
  ExpectFrame(7, RampValue(1002, 0), RampValue(1002, 1));
}

TEST_F(PlayModesTest, SpiralHeldFramesRingThroughAResonantFilter) {
  Start(64);
  ZoneRecord* zone = MakeZone(1000, 5000, 3);
  zone->play.spiral = 1;  // one frame over and over
  zone->play.filterType = 1;
  zone->play.filterFrequency = 0.2f;
  zone->play.filterQ = 0.9f;
  Voice* voice = StartZoneVoice(zone);
  HoldFullGain(voice);
  RenderOne(voice);
  int32_t changes = 0;
  for (int32_t i = 1; i < 64; ++i) changes += out[2 * i] != out[2 * i - 2];
  EXPECT_GT(changes, 50);
  EXPECT_NE(out[2], 0.0f);
}

TEST_F(PlayModesTest, PatternPlaysTheSimplePatternWithGainsFromTheBufferStart) {
  Start(64);
  PatternElement element = Element(5, 10, 1, 0.5f, 0.25f);
  element.follower = &element;
  Voice* voice = StartZoneVoice(PatternZone(1000, 5000, 4, &element));
  HoldFullGain(voice);
  RenderOne(voice);
  // Two passes of frames 1005..1014 from the element's start, then the element again from the
  // point reached plus its offset: 1020, then 1035, ...
  for (int32_t i = 0; i < 64; ++i) {
    const int64_t frame = 1005 + 15 * (i / 20) + i % 10;
    ExpectFrame(i, 0.5 * RampValue(frame, 0), 0.25 * RampValue(frame, 1));
  }
  // An edit of the element reaches the voice at its next element change, its new gains from
  // the buffer after that.
  element.amplitude = 1.0f;
  element.pan = 1.0f;
  RenderOne(voice);  // frames 64..127: the change at 80 takes the edit
  ExpectFrame(0, 0.5 * RampValue(1050 + 4, 0), 0.25 * RampValue(1050 + 4, 1));
  RenderOne(voice);  // frames 128..: the third element from 1095
  ExpectFrame(0, 0.0, RampValue(1095 + 8, 1));
}

TEST_F(PlayModesTest, PatternDirectionChangesFromTheFrameAfterTheChange) {
  Start(16);
  PatternElement second = Element(0, 4, 0, 1.0f, 0.5f, 1);
  PatternElement first = Element(0, 3, 0);
  first.follower = &second;
  second.follower = nullptr;  // a missing follower: the element follows itself
  Voice* voice = StartZoneVoice(PatternZone(1000, 5000, 4, &first));
  HoldFullGain(voice);
  RenderOne(voice);
  // 1000, 1001, 1002 forward; at frame 3 the backward element starts at 1003, and that frame
  // still steps forward; then down to 1001, where reaching the region's start wraps it up by
  // the region's length; at frame 9 the element ends and follows itself from 6003 − 4.
  const int32_t frames[] = {1000, 1001, 1002, 1003, 1004, 1003, 1002, 1001, 6000, 5999, 5998, 5997};
  for (int32_t i = 0; i < 12; ++i) ExpectRead(i, frames[i]);
}

TEST_F(PlayModesTest, PatternPanFactors) {
  struct Case {
    float pan;
    double left, right;
  };
  const Case cases[] = {{0.5f, 1, 1}, {0.0f, 1, 0}, {1.0f, 0, 1}, {0.25f, 1, 0.5}, {0.75f, 0.5, 1}, {-3.0f, 1, 0},
                        {7.0f, 0, 1}};
  Start(8);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pan);
    PatternElement element = Element(0, 1000, 0, 1.0f, c.pan);
    element.follower = &element;
    Voice* voice = StartZoneVoice(PatternZone(1000, 5000, 4, &element));
    HoldFullGain(voice);
    RenderOne(voice);
    ExpectFrame(3, c.left * RampValue(1003, 0), c.right * RampValue(1003, 1));
    zonesMade = 0;
  }
}

TEST_F(PlayModesTest, CrossfadingPatternGlidesAndLandsTheAmplitudeInTheElements) {
  Start(64);
  PatternElement a = Element(0, 20, 0, 1.0f);
  PatternElement b = Element(0, 20, 0, 0.0f);
  a.follower = &b;
  b.follower = &a;
  Voice* voice = StartZoneVoice(PatternZone(1000, 50000, 5, &a));
  HoldFullGain(voice);
  RenderOne(voice);
  // 20 frames at 1 (no glide), 20 gliding to 0 by 1/64 a frame, 20 back up, 4 down again.
  const double a1 = 1.0 - 20.0 / 64;
  const double a2 = a1 + (1.0 - a1) * 20 / 64;
  EXPECT_NEAR(b.amplitudePrevious, a2 - a2 * 3 / 64, 1e-6);
  EXPECT_NEAR(a.amplitudePrevious, a2, 1e-6);
  EXPECT_EQ(voice->CurrentElement.follower, &a);
  EXPECT_NEAR(voice->CurrentElement.amplitudePrevious, b.amplitudePrevious, 1e-7);
  // Frames 1..19 read 1001..1019 at the first element's full amplitude.
  for (int32_t i = 1; i < 19; ++i) ExpectRead(i, 1000 + i);
}

TEST_F(PlayModesTest, CrossfadingPatternWrapsInsideTheShrunkRegion) {
  Start(64);
  // Region 1000..2000 at speed 1: a margin of trunc(64 × 1.5) = 96 at each end, so the wrap
  // comes at 1904 and goes back by 808.
  for (bool running : {false, true}) {
    SCOPED_TRACE(running);
    PatternElement element = Element(0, 100000, 0);
    element.follower = &element;
    Voice* voice = StartZoneVoice(PatternZone(1000, 1000, 5, &element));
    HoldFullGain(voice);
    voice->Position = voice->PatternStart = 1900;
    voice->FadeFactor = running ? 0.9f : -1.0f;
    voice->FadePosition = 5000;
    voice->FadeFraction = 0.0f;
    RenderOne(voice);
    for (int32_t i = 0; i < 4; ++i) {
      const double x = running ? 0.9 - i / 64.0 : 0.0;
      ExpectFrame(i, (1 - x) * RampValue(1900 + i, 0) + x * RampValue(5000 + i, 0),
                  (1 - x) * RampValue(1900 + i, 1) + x * RampValue(5000 + i, 1));
    }
    if (running) {
      // No new crossfade: on the ramp the best match in the 64 frames from 1904 − 808 is the
      // last, so the read goes on from 1096 + 63 + 4, the old tail fading on.
      const double x = 0.9 - 4 / 64.0;
      ExpectFrame(4, (1 - x) * RampValue(1159, 0) + x * RampValue(5004, 0),
                  (1 - x) * RampValue(1159, 1) + x * RampValue(5004, 1));
    } else {
      // A new crossfade from the wrap point.
      const double x = 63 / 64.0;
      ExpectFrame(4, (1 - x) * RampValue(1096, 0) + x * RampValue(1904, 0),
                  (1 - x) * RampValue(1096, 1) + x * RampValue(1904, 1));
    }
    zonesMade = 0;
  }
}

TEST_F(PlayModesTest, FindMatchingFramePicksTheFrameAStepAwayFromTheReference) {
  Start(8);
  auto set = [](int32_t frame, std::vector<int16_t> values) {
    for (size_t i = 0; i < values.size(); ++i) FillSamples(frame + static_cast<int32_t>(i), 1, values[i], 0);
  };
  // Rising reference 100 after 90: a step of 10.
  set(99, {90, 100});
  // A window starting far from the reference: approached from above, the closest at or
  // beyond one step (d = 10 at offset 3; 8 at offset 5 is below the step).
  set(2000, {0, 500, 300, 110, 150, 108, 400, 700});
  EXPECT_EQ(FindMatchingFrame(100, 2000), 3.0f);
  // A window starting within a step: approached from below, the farthest within one step.
  set(3000, {95, 98, 93, 91, 120, 96, 99, 100});
  EXPECT_EQ(FindMatchingFrame(100, 3000), 3.0f);
  // Falling reference 100 after 110: only falling frames count; 90 at offset 2 rises.
  set(199, {110, 100});
  set(4000, {300, 80, 90, 200, 112, 111, 300, 500});
  EXPECT_EQ(FindMatchingFrame(200, 4000), 5.0f);
  // No candidate: 0.
  set(5000, {1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000});
  EXPECT_EQ(FindMatchingFrame(200, 5000), 0.0f);
}

TEST_F(PlayModesTest, ScrubSpeedsAndDirectionsFromTheZone) {
  Start(64);
  struct Case {
    int32_t scrub;
    int32_t direction;
    float speed;
    double after;  // read point after one buffer
  };
  const Case cases[] = {{127, 0, 7.875f, 1000 + 7.875 * 64}, {0, 1, 8.0f, 3000 - 8.0 * 64},
                        {64, 0, 0.0f, 1000}, {63, 1, 0.125f, 3000 - 0.125 * 64}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scrub);
    ZoneRecord* zone = MakeZone(1000, 2000, 7);
    zone->play.scrub = c.scrub;
    Voice* voice = StartZoneVoice(zone);
    HoldFullGain(voice);
    voice->Position = 1000;  // a scrub goes on from where the voice was
    voice->FadeFactor = -1.0f;
    EXPECT_EQ(voice->Direction, c.direction);
    EXPECT_EQ(voice->ScrubSpeed, c.speed);
    RenderOne(voice);
    EXPECT_NEAR(voice->Position + voice->Fraction, c.after, 1e-3);
    if (c.scrub == 64) {
      for (int32_t i = 0; i < 64; ++i) ExpectRead(i, 1000);
    }
    zonesMade = 0;
  }
}

TEST_F(PlayModesTest, ScrubPlayingOnceBackwardReleasesAtTheStartItself) {
  Start(64);
  ZoneRecord* zone = MakeZone(1000, 2000, 7);
  zone->play.scrub = 0;  // backward at 8 frames a frame
  zone->play.endMode = 1;
  Voice* voice = StartZoneVoice(zone);
  HoldFullGain(voice);
  voice->Position = 1100;
  RenderOne(voice);
  // Frame 13 reaches 996: released, the read point going on down unchanged.
  EXPECT_EQ(voice->AmpEnvelope.Stage, kStageRelease);
  EXPECT_EQ(zone->play.playPosition, 1000);
  ExpectRead(12, 1004);
  EXPECT_NEAR(voice->Position + voice->Fraction, 1100 - 8 * 64, 1e-3);
}

TEST_F(PlayModesTest, ResonatorCombsTheReadPointWithItsTaps) {
  Start(64);
  Voice* voice = ResonatorVoice(10.0f, 0.0f);
  RenderOne(voice);
  for (int32_t i = 0; i < 64; ++i) {
    const int64_t r = 1000 + i;
    ExpectFrame(i, RampValue(r, 0) + RampValue(r + 10, 0) - RampValue(r + 20, 0),
                RampValue(r, 1) + RampValue(r + 10, 1) - RampValue(r + 20, 1));
  }
  // Full feedback (K = −1): each line value comes back trunc(T / 2) + 1 = 6 frames later.
  voice = ResonatorVoice(10.0f, -1.0f);
  RenderOne(voice);
  std::vector<double> y(64);
  for (int32_t i = 0; i < 64; ++i) {
    const int64_t r = 1000 + i;
    const double comb = RampValue(r, 0) + RampValue(r + 10, 0) - RampValue(r + 20, 0);
    y[i] = comb + (i >= 6 ? y[i - 6] : 0.0);
    EXPECT_NEAR(out[2 * i], y[i], 1e-5) << i;
  }
}

TEST_F(PlayModesTest, ResonatorOutOfRangeSettingsKeepTheVoiceIntact) {
  Start(64);
  Voice* voice = ResonatorVoice(1000.0f, 5.0f);
  const double gain = voice->ResonatorGain;
  const double b1 = voice->ResonatorB1;
  for (int b = 0; b < 10000; ++b) {
    RenderVoice(*voice, voice->ZoneCopy);
    ASSERT_GE(voice->ResonatorDelayIndex, 0);
    ASSERT_LE(voice->ResonatorDelayIndex, 511);
  }
  RenderOne(voice);
  for (float v : out) ASSERT_TRUE(std::isfinite(v));
  for (float v : voice->ResonatorDelay) ASSERT_TRUE(std::isfinite(v));
  EXPECT_EQ(voice->ResonatorGain, gain);
  EXPECT_EQ(voice->ResonatorB1, b1);
}

TEST_F(PlayModesTest, TableOscillatorPlaysA512FramePeriodOfTheMix) {
  Start(512);
  std::vector<float> flat(512, 64.0f);
  ZoneRecord* zone = MakeZone(1000, 5000, 9);
  zone->play.waveTableA = gDefaultTable.values;
  zone->play.waveTableB = flat.data();
  Voice* voice = StartZoneVoice(zone);
  HoldFullGain(voice);
  RenderOne(voice);
  // Mix 0: the Default Table alone, a rising ramp unclipped with no fuzz; the last frame
  // interpolates towards the first value of the next period with weight 0.
  for (int32_t i : {0, 1, 255, 511}) {
    const double v = (256.0 * i - 16800) / 32767;
    ExpectFrame(i, v, v);
  }
  EXPECT_GT(out[2 * 511], 3.0f);
  EXPECT_EQ(voice->OscillatorPhase, 512.0f);
  // Mix 1 (the wave-mix runner held at 1): the flat Table.
  voice->WaveEnvelope.Stage = kStageSustain;
  voice->WaveEnvelope.Level = 1.0f;
  voice->WaveLevel = 1.0f;
  voice->Speed = 0.5f;
  RenderOne(voice);
  const double flatValue = (256.0 * 64 - 16800) / 32767;
  ExpectFrame(100, flatValue, flatValue);
  EXPECT_EQ(voice->OscillatorPhase, 256.0f);
}

TEST_F(PlayModesTest, TableOscillatorPhaseAndClipStayInRange) {
  Start(64);
  struct Case {
    float speed;
    float fuzz;
  };
  const Case cases[] = {{600.0f, 0.0f}, {-3.0f, 0.0f}, {1.0f, 31.0f / 16}, {1.0f, 127.0f / 16}, {1e30f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.speed << " " << c.fuzz);
    ZoneRecord* zone = MakeZone(1000, 5000, 9);
    zone->play.waveTableA = nullptr;  // the Default Table
    zone->play.waveTableB = gDefaultTable.values;
    zone->play.fuzz = c.fuzz;
    Voice* voice = StartZoneVoice(zone);
    HoldFullGain(voice);
    voice->Speed = c.speed;
    const float clip = static_cast<float>(1.0 - c.fuzz / 128.0 / 4.8);
    float low = 1e9f, high = -1e9f;
    for (int b = 0; b < 200; ++b) {
      RenderOne(voice);
      ASSERT_TRUE(std::isfinite(voice->OscillatorPhase));
      for (int32_t i = 0; i < 64; ++i) {
        ASSERT_TRUE(std::isfinite(out[2 * i]));
        if (c.fuzz > 0.0f) {
          ASSERT_LE(std::fabs(out[2 * i]), clip + 1e-6f);
        }
        low = std::min(low, out[2 * i]);
        high = std::max(high, out[2 * i]);
      }
    }
    if (c.fuzz > 0.0f) {
      EXPECT_LT(low, high);  // not one constant
    }
    zonesMade = 0;
  }
}

TEST_F(PlayModesTest, EveryModeKeepsAFastReadPointInItsRegion) {
  Start(64);
  for (int32_t mode : {3, 4, 5, 7, 8}) {
    SCOPED_TRACE(mode);
    PatternElement element = Element(700000, 441, 3);
    element.follower = &element;
    ZoneRecord* zone = PatternZone(2000, 100, mode, &element);
    zone->play.spiral = 5;
    zone->play.scrub = 127;
    zone->play.resonance = 4.0f;
    Voice* voice = StartZoneVoice(zone);
    HoldFullGain(voice);
    voice->Speed = 5000.0f;
    for (int b = 0; b < 100000; ++b) {
      RenderVoice(*voice, voice->ZoneCopy);
      const int64_t at = voice->Position + static_cast<int64_t>(voice->Fraction);
      ASSERT_GT(at, 2000 - 2 * 40000) << b;
      ASSERT_LT(at, 2100 + 2 * 40000) << b;
    }
    zonesMade = 0;
  }
}

TEST_F(PlayModesTest, PlayOnceAtBothEndsOfTheSampleBufferReadsInside) {
  Start(64);
  for (int32_t mode : {3, 4, 5, 7, 8, 9}) {
    for (bool atEnd : {false, true}) {
      SCOPED_TRACE(testing::Message() << mode << " " << atEnd);
      PatternElement element = Element(0, 441, 3, 1.0f, 0.5f, atEnd ? 0 : 1);
      element.follower = &element;
      ZoneRecord* zone = PatternZone(atEnd ? gSampleFrames - 100 : 0, 100, mode, &element);
      zone->play.endMode = 1;
      zone->play.scrub = atEnd ? 127 : 0;
      zone->play.resonance = 200.0f;
      Voice* voice = StartZoneVoice(zone);
      HoldFullGain(voice);
      voice->Speed = 3.0f;
      for (int b = 0; b < 300; ++b) {
        RenderOne(voice);
        for (float v : out) ASSERT_TRUE(std::isfinite(v));
      }
      zonesMade = 0;
    }
  }
}

TEST_F(PlayModesTest, ResonatorAndCrossfadingPatternPastFrameTwoToTheTwentyFour) {
  Start(64, 381000);
  ASSERT_GT(gSampleFrames, (1 << 24) + 1000);
  const int32_t from = (1 << 24) + 3;
  ZoneRecord* zone = MakeZone(from, 500, 8);
  zone->play.resonance = 0.0f;  // both taps at the read point: y = s(R)
  zone->play.resonanceDepth = 0.0f;
  Voice* voice = StartZoneVoice(zone);
  HoldFullGain(voice);
  voice->Speed = 0.5f;
  RenderOne(voice);
  for (int32_t i = 0; i < 64; ++i) ExpectRead(i, from + i / 2);
  PatternElement element = Element(0, 100000, 0);
  element.follower = &element;
  voice = StartZoneVoice(PatternZone(from, 5000, 5, &element));
  HoldFullGain(voice);
  voice->FadeFactor = -1.0f;
  voice->Speed = 0.5f;
  RenderOne(voice);
  ExpectRead(1, from, 0.5);
  ExpectRead(63, from + 31, 0.5);
}
