// The voices of a controlled zone following it: each step of the pass on voices set up by hand,
// jumps with and without a running crossfade, short voices, backward play and voices that do
// not jump, and the filter steps against the filter functions themselves.
#include <gtest/gtest.h>

#include <functional>

#include "data/records/ZoneDefaults.h"
#include "engine/control/ZoneControl.h"
#include "engine/memory/AudioMemory.h"
#include "engine/render/Crossfade.h"
#include "engine/render/VoiceFilter.h"
#include "tests/engine/control/ControlScene.h"

namespace {

using D = RoutingDestination;

// One row of the step table. The test loop builds a fresh zone and a sounding voice, runs setUp on
// the live records, sends the value v through ApplyControlToZones with mask, then hands both
// records to expect. Because setUp runs after the voice has started, a row that needs zone and
// voice to agree must write both the zone field and its twin in v.ZoneCopy.
struct Step {
  const char* what;
  uint32_t mask;
  std::function<void(ZoneRecord&, Voice&)> setUp;
  int32_t v;
  std::function<void(const ZoneRecord&, const Voice&)> expect;
};

// Supplies the common starting point for the tests. Its numbers differ from one another, so an
// expectation can tell an old position from a jump target or a region bound.
struct ZoneVoicePass : ControlScene {
  // A long forward voice of zone 0 at frame 1500, no crossfade running.
  Voice* Sounding(ZoneRecord& z) {
    // start, length and end must agree: 1000 + 2000 = 3000. The jump and length rows work out
    // their expected frames from these.
    z.play.start = z.play.absoluteStart = 1000;
    z.play.length = z.play.baseLength = 2000;
    z.play.end = 3000;
    // With this range the control value 127 gives the region start 12700, which the rows on the
    // absolute start rely on.
    z.play.range = 12700;
    z.play.previousStart = -1;
    Voice* v = Start(0);
    // 500 frames into the region, with a fraction that is not zero. A row that finds 1500 and 0.25
    // in the Fade fields knows that the old playing place was handed over whole.
    v->Position = 1500;
    v->Fraction = 0.25f;
    v->FadeFactor = -1.0f;
    return v;
  }
};

TEST_F(ZoneVoicePass, EachStepCarriesTheZoneIntoItsVoices) {
  // For rows that need nothing beyond what Sounding and the loop prepare.
  const auto none = [](ZoneRecord&, Voice&) {};
  const Step steps[] = {
      {"direction turns through a crossfade", RoutingBit(D::PlayDirection),
       [](ZoneRecord& z, Voice& v) { z.play.playMode = v.ZoneCopy.playMode = 2; }, 100,
       [](const ZoneRecord&, const Voice& v) {
         // Value 100 turns the voice backward. The outgoing side of the crossfade keeps the old
         // direction 0 and the old place 1500 + 0.25, so both sides leave from the same frame and
         // only the direction differs.
         EXPECT_EQ(v.Direction, 1);
         EXPECT_EQ(v.FadeDirection, 0);
         EXPECT_EQ(v.ZoneCopy.direction, 1);
         EXPECT_EQ(v.FadePosition, 1500);
         EXPECT_FLOAT_EQ(v.FadeFraction, 0.25f);
         EXPECT_FLOAT_EQ(v.FadeFactor, gCrossfadeStart);
       }},
      {"direction waits while a crossfade runs", RoutingBit(D::PlayDirection),
       [](ZoneRecord& z, Voice& v) {
         z.play.playMode = v.ZoneCopy.playMode = 2;
         // A factor of 0.5 stands for a crossfade half way through. The same value 100 that turned
         // the voice in the row above must now leave Direction at 0.
         v.FadeFactor = 0.5f;
       },
       100, [](const ZoneRecord&, const Voice& v) { EXPECT_EQ(v.Direction, 0); }},
      {"tuning", RoutingBit(D::Tuning), [](ZoneRecord&, Voice& v) { v.PitchRatio = 1.5f; }, 127,
       [](const ZoneRecord& z, const Voice& v) {
         // The voice's own ratio is multiplied by the zone's, not replaced by it. The zone's ratio
         // is read after the pass, so this row does not depend on the tuning curve.
         EXPECT_FLOAT_EQ(v.Speed, 1.5f * z.play.pitchRatio);
       }},
      {"scrub forward", RoutingBit(D::Scrub),
       [](ZoneRecord& z, Voice&) { z.play.playMode = 7; }, 90,
       [](const ZoneRecord&, const Voice& v) {
         // 90 / 8 - 8 = 3.25, which is positive and so plays forward.
         EXPECT_FLOAT_EQ(v.ScrubSpeed, 90.0f / 8.0f - 8.0f);
         EXPECT_EQ(v.Direction, 0);
       }},
      {"scrub backward", RoutingBit(D::Scrub), [](ZoneRecord& z, Voice&) { z.play.playMode = 7; },
       32,
       [](const ZoneRecord&, const Voice& v) {
         // 32 / 8 - 8 = -4. The sign goes into Direction and the speed itself stays positive.
         EXPECT_FLOAT_EQ(v.ScrubSpeed, 4.0f);
         EXPECT_EQ(v.Direction, 1);
       }},
      {"offset jump crossfades a long voice", RoutingBit(D::RgnSpOffset),
       [](ZoneRecord&, Voice& v) { v.Direction = v.FadeDirection = 1; }, 127,
       [](const ZoneRecord&, const Voice& v) {
         // The offset at 127 lands on start 1000 + length 2000 = 3000, while the Fade fields take
         // over the old place 1500 + 0.25.
         EXPECT_EQ(v.Position, 3000);
         EXPECT_EQ(v.FadePosition, 1500);
         EXPECT_FLOAT_EQ(v.FadeFraction, 0.25f);
         EXPECT_FLOAT_EQ(v.Fraction, 0.0f);
         // The set-up had turned both directions to 1, and the jump puts them back to 0. The
         // backward row further down has playMode 1 in the voice's copy and expects 1 instead.
         EXPECT_EQ(v.Direction, 0);
         EXPECT_EQ(v.FadeDirection, 0);
         EXPECT_FLOAT_EQ(v.FadeFactor, gCrossfadeStart);
       }},
      {"offset jump is dropped while a crossfade runs", RoutingBit(D::RgnSpOffset),
       [](ZoneRecord&, Voice& v) { v.FadeFactor = 0.5f; }, 127,
       [](const ZoneRecord&, const Voice& v) {
         // Neither the place nor the running factor changes: a second jump must not cut into the
         // crossfade that is still being heard.
         EXPECT_EQ(v.Position, 1500);
         EXPECT_FLOAT_EQ(v.FadeFactor, 0.5f);
       }},
      {"a voice shorter than a buffer goes straight there", RoutingBit(D::RgnSpOffset),
       [](ZoneRecord&, Voice& v) {
         // At 32 frames the voice takes the path without a crossfade. The factor 0.5 would have
         // blocked a long voice, as in the row above, so reaching 3000 proves that this path does
         // not look at it.
         v.ZoneCopy.length = 32;
         v.FadeFactor = 0.5f;
         v.Direction = 1;
       },
       127,
       [](const ZoneRecord&, const Voice& v) {
         EXPECT_EQ(v.Position, 3000);
         // Unlike the crossfaded jump, the direct one leaves the direction and the fade factor as
         // they were.
         EXPECT_EQ(v.Direction, 1);
         EXPECT_FLOAT_EQ(v.FadeFactor, 0.5f);
       }},
      {"a spiral voice lands through FindJumpFrame", RoutingBit(D::RgnSpOffset),
       [](ZoneRecord&, Voice& v) { v.ZoneCopy.playMode = 3; }, 127,
       [](const ZoneRecord&, const Voice& v) { EXPECT_EQ(v.Position, 1000); }},  // flat buffer
      {"a start change without jump moves only the copy", RoutingBit(D::AbsRegionStart),
       [](ZoneRecord& z, Voice& v) { z.play.jumpToStart = v.ZoneCopy.jumpToStart = 0; }, 127,
       [](const ZoneRecord& z, const Voice& v) {
         // With jumpToStart cleared on both sides the new bounds still reach the voice's copy, but
         // the voice plays on from 1500.
         EXPECT_EQ(v.ZoneCopy.start, z.play.start);
         EXPECT_EQ(v.ZoneCopy.end, z.play.end);
         EXPECT_EQ(v.Position, 1500);
       }},
      {"a start change with jump crossfades to the new start", RoutingBit(D::AbsRegionStart), none,
       127,
       [](const ZoneRecord& z, const Voice& v) {
         // Value 127 over the range 12700 gives 12700. The voice keeps that start in several
         // places, and a jump has to bring all of them and the position into step.
         EXPECT_EQ(z.play.start, 12700);
         EXPECT_EQ(v.ZoneCopy.start, 12700);
         EXPECT_EQ(v.ZoneCopy.absoluteStart, 12700);
         EXPECT_EQ(v.ControlledStart, 12700);
         EXPECT_EQ(v.ZoneCopy.previousStart, 12700);
         EXPECT_EQ(v.Position, 12700);
         EXPECT_EQ(v.FadePosition, 1500);
       }},
      {"backward play jumps to the new end", RoutingBit(D::RelRegionStart),
       [](ZoneRecord&, Voice& v) {
         // Only the voice's copy is put into backward play, so it is the copy's playMode that
         // decides where this jump lands.
         v.ZoneCopy.playMode = 1;
         v.Direction = v.FadeDirection = 1;
       },
       127,
       [](const ZoneRecord& z, const Voice& v) {
         // Compared with the end after the pass: the start has moved and the end with it, so the
         // old 3000 would be wrong here.
         EXPECT_EQ(v.Position, z.play.end);
         EXPECT_EQ(v.Direction, 1);
         EXPECT_EQ(v.FadeDirection, 1);
       }},
      {"region length", RoutingBit(D::RegionLength), none, 127,
       [](const ZoneRecord&, const Voice& v) {
         // Value 127 doubles the base length: 2 x 2000 = 4000. The end follows from the unchanged
         // start, 1000 + 4000 = 5000.
         EXPECT_EQ(v.ZoneCopy.length, 4000);
         EXPECT_EQ(v.ZoneCopy.end, 5000);
       }},
      {"zone reset brings the zone's settings", RoutingBit(D::ZoneReset),
       [](ZoneRecord& z, Voice&) {
         // The control value of this row is 0, so the results can only come from these settings:
         // 40 becomes the level 0.4, and 16 / 8 - 8 = -6 becomes speed 6 backward.
         z.levelSetting = 40;
         z.scrubSetting = 16;
       },
       0,
       [](const ZoneRecord&, const Voice& v) {
         EXPECT_FLOAT_EQ(v.ZoneCopy.level, 0.4f);
         // Both levels are equal, so a reset does not glide, whereas the output level row keeps
         // the old level as the previous one.
         EXPECT_FLOAT_EQ(v.ZoneCopy.levelPrevious, 0.4f);
         EXPECT_FLOAT_EQ(v.ScrubSpeed, 6.0f);
         EXPECT_EQ(v.Direction, 1);
       }},
      {"recording gains", RoutingBit(D::InputLevel) | RoutingBit(D::RecErase), none, 127,
       [](const ZoneRecord&, const Voice& v) {
         // One value drives both destinations to opposite ends: 127 opens the input fully and
         // brings the record gain down to 0.
         EXPECT_FLOAT_EQ(v.InputLevel, 1.0f);
         EXPECT_FLOAT_EQ(v.ZoneCopy.inputLevel, 1.0f);
         EXPECT_FLOAT_EQ(v.RecordGain, 0.0f);
       }},
      {"threshold", RoutingBit(D::RecThreshold), none, 99,
       [](const ZoneRecord&, const Voice& v) { EXPECT_EQ(v.GateOnLevel, 99); }},
      {"panning glides from the old gains", RoutingBit(D::Panning),
       [](ZoneRecord&, Voice& v) { v.ZoneCopy.panLeftPrevious = v.ZoneCopy.panRightPrevious = 0.5f; },
       127,
       [](const ZoneRecord&, const Voice& v) {
         EXPECT_FLOAT_EQ(v.ZoneCopy.panLeft, 0.0f);
         EXPECT_FLOAT_EQ(v.ZoneCopy.panRight, 1.0f);
         // The previous gain must survive the pass, since it is where the glide to the new gain
         // begins.
         EXPECT_FLOAT_EQ(v.ZoneCopy.panLeftPrevious, 0.5f);
       }},
      {"resonance, depth, fuzz, spiral",
       RoutingBit(D::Resonance) | RoutingBit(D::ResoDepth) | RoutingBit(D::Fuzz) |
           RoutingBit(D::Spiralness),
       none, 64,
       [](const ZoneRecord&, const Voice& v) {
         // All four destinations get the same 64. It is the neutral middle for the depth, and fuzz
         // is a quarter of the value, 64 / 4 = 16.
         EXPECT_FLOAT_EQ(v.Resonance, 128.0f);
         EXPECT_FLOAT_EQ(v.Depth, 0.0f);
         EXPECT_FLOAT_EQ(v.Fuzz, 16.0f);
         EXPECT_EQ(v.Spiral, 130);
       }},
      {"output level glides from the level the voice had", RoutingBit(D::OutputLevel),
       [](ZoneRecord&, Voice& v) { v.ZoneCopy.level = 0.25f; }, 127,
       [](const ZoneRecord&, const Voice& v) {
         // The 0.25 comes from the voice's copy, not from the zone, so the glide begins at what
         // this voice was really playing.
         EXPECT_FLOAT_EQ(v.ZoneCopy.levelPrevious, 0.25f);
         EXPECT_FLOAT_EQ(v.ZoneCopy.level, 1.0f);
       }},
      {"pattern select gives a pattern voice its first element", RoutingBit(D::PatternSelect),
       [](ZoneRecord&, Voice& v) { v.ZoneCopy.playMode = kPlayModePattern; }, 1,
       [](const ZoneRecord&, const Voice& v) {
         // Value 1 selects number 2. The voice takes the pattern's first element along with the
         // number, seen here by its length of 101.
         EXPECT_EQ(v.ZoneCopy.patternNumber, 2);
         EXPECT_EQ(v.ControlledPattern, 2);
         EXPECT_EQ(v.CurrentElement.length, 101);
       }},
      {"wave mix", RoutingBit(D::WaveMix), none, 127,
       [](const ZoneRecord&, const Voice& v) { EXPECT_FLOAT_EQ(v.WaveEnvelope.Level, 1.0f); }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    ClearVoices();
    // A buffer of zeros makes the landing frame of the spiral row predictable.
    FillSamples(0, gSampleFrames, 0, 0);
    ZoneRecord& z = scene[0];
    // Clears away what the previous row left in the zone. It has to come before the lines below
    // and before Sounding, which overwrite some of these values.
    FillNewZoneValues(z, 0);
    z.play.id = 200;
    z.play.noControl = 0;
    // Jumping is the normal case for the rows; the one row without a jump clears it again.
    z.play.jumpToStart = 1;
    Map(0, 60, 60, 0);
    Voice* v = Sounding(z);
    // Runs last before the pass, so a row can override anything prepared above.
    s.setUp(z, *v);
    ApplyControlToZones(static_cast<int32_t>(s.mask), 0, s.v);
    s.expect(z, *v);
  }
}

// Every filter term of the two voices is bit-identical.
void ExpectSameFilterTerms(const Voice& a, const Voice& b) {
  // Widening a float to double is exact, so comparing as double hides no difference.
  const double terms[][2] = {
      {a.ResonatorGain, b.ResonatorGain},   {a.ResonatorB1, b.ResonatorB1},
      {a.ResonatorB2, b.ResonatorB2},       {a.ResonatorInputScale, b.ResonatorInputScale},
      {a.ResonatorFrequency, b.ResonatorFrequency}, {a.ResonatorRadius, b.ResonatorRadius},
      {a.BiquadA0, b.BiquadA0}, {a.BiquadA1, b.BiquadA1}, {a.BiquadA2, b.BiquadA2},
      {a.BiquadB1, b.BiquadB1}, {a.BiquadB2, b.BiquadB2}, {a.BiquadDamping, b.BiquadDamping},
      {a.BiquadWarp, b.BiquadWarp}, {a.FormantRatio[0], b.FormantRatio[0]},
      {a.FormantRatio[1], b.FormantRatio[1]},
  };
  for (const auto& t : terms) EXPECT_EQ(t[0], t[1]);
  // The index in the message tells which of the three formants differs.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(a.FormantCos[i], b.FormantCos[i]) << i;
    EXPECT_EQ(a.FormantGain[i], b.FormantGain[i]) << i;
    EXPECT_EQ(a.FormantFrequency[i], b.FormantFrequency[i]) << i;
  }
}

// For each filter type the frequency step must redo the frequency terms and leave the Q terms
// alone, and the other way round. A second voice, changed by direct calls of the filter functions,
// says what the result has to be.
TEST_F(ZoneVoicePass, FilterStepsRecomputeOnePartAndKeepTheOther) {
  for (int32_t type : {kFilterResonator, kFilterLowPass, kFilterHighPass, kFilterFormants}) {
    SCOPED_TRACE(type);
    ClearVoices();
    ZoneRecord& z = scene[0];
    Map(0, 60, 60, 0);
    z.play.filterType = type;
    Voice* v = Sounding(z);
    // Known values for both parts: a step that wrongly touched the other part would move it away
    // from what 0.1 or 0.8 gave.
    SetFilterFrequency(*v, type, 0.1);
    SetFilterQ(*v, type, 0.8);
    // A copy by value, so the pass over the sounding voices cannot reach it.
    Voice expected = *v;
    ApplyControlToZones(static_cast<int32_t>(RoutingBit(D::FilterFreq)), 0, 100);
    // Uses the frequency the zone ended up with, so the test does not repeat the curve from 100 to
    // a frequency.
    SetFilterFrequency(expected, type, z.play.filterFrequency);
    ExpectSameFilterTerms(*v, expected);
    // Goes on from the state after the first step, so the new frequency terms must also survive
    // the Q step.
    ApplyControlToZones(static_cast<int32_t>(RoutingBit(D::FilterQ)), 0, 30);
    SetFilterQ(expected, type, z.play.filterQ);
    ExpectSameFilterTerms(*v, expected);
  }
}

TEST_F(ZoneVoicePass, OnlyVoicesOfTheZoneOnTheLayersChannelUnderControlFollow) {
  // The last argument puts the layer on channel 3; the voices below differ from it or share it.
  Map(0, 60, 60, 0, 3);
  ZoneRecord& z = scene[0];
  Voice* follows = Sounding(z);
  follows->Channel = 3;
  Voice* otherChannel = Start(0);
  otherChannel->Channel = 4;
  Voice* noControl = Start(0);
  noControl->Channel = 3;
  // Set in the voice's copy only: the zone itself stays under control, and this one voice is left
  // out.
  noControl->ZoneCopy.noControl = 1;
  // On the right channel but of another zone, so it is the zone number alone that keeps it out.
  Voice* otherZone = Start(1);
  otherZone->Channel = 3;
  // All four start from 0, so a value other than 0 shows that the pass reached the voice.
  for (Voice* v : {follows, otherChannel, noControl, otherZone}) v->Fuzz = 0.0f;
  ApplyControlToZones(static_cast<int32_t>(RoutingBit(D::Fuzz)), 0, 40);
  // 40 / 4 = 10.
  EXPECT_FLOAT_EQ(follows->Fuzz, 10.0f);
  EXPECT_FLOAT_EQ(otherChannel->Fuzz, 0.0f);
  EXPECT_FLOAT_EQ(noControl->Fuzz, 0.0f);
  EXPECT_FLOAT_EQ(otherZone->Fuzz, 0.0f);
}

}  // namespace
