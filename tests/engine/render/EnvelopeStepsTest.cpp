/*
 * Calls the amplitude, filter sweep and wave mix envelope code directly on a local Voice. The
 * tests set gOutputFrames first, since slopes are per frame, then put a runner at a chosen stage
 * and check the level, stage, count or slope after one buffer's call. The last test joins the
 * whole chain instead: time table, rates computed from a record, then steps counted until the
 * attack ends.
 */
#include "engine/render/EnvelopeSteps.h"

#include <gtest/gtest.h>

#include "data/records/EnvelopeDefaults.h"
#include "data/records/EnvelopeRecord.h"
#include "engine/devices/AudioDevices.h"
#include "engine/render/EnvelopeTiming.h"
#include "engine/render/VoiceFilter.h"

namespace {

struct AmpCase {
  const char* name;
  int32_t stage, count, buffers;  // buffers: the length of the case's stage
  // The scale goes into the slope but not into the level: the first row raises the level by the
  // full 0.25, while its slope is 0.25 × 0.5 / 64 = 0.001953125.
  float step, level, scale;
  int32_t stageAfter, countAfter;
  float levelAfter, slope;
};

// N = 64. Slopes are step × scale / 64, worked by hand.
const AmpCase kAmpCases[] = {
    {"attack goes on", kStageAttack, 0, 2, 0.25f, 0.0f, 0.5f, kStageAttack, 1, 0.25f, 0.001953125f},
    {"attack ends in decay", kStageAttack, 1, 2, 0.25f, 0.25f, 0.5f, kStageDecay, 0, 0.5f, 0.001953125f},
    {"decay ends in sustain", kStageDecay, 0, 1, -0.25f, 0.75f, 1.0f, kStageSustain, 0, 0.5f, -0.00390625f},
    {"decay to 0.001 ends the voice", kStageDecay, 0, 1, -0.25f, 0.25f, 1.0f, kStageDone, 0, 0.0f, -0.00390625f},
    {"release goes on", kStageRelease, 0, 4, -0.125f, 0.5f, 1.0f, kStageRelease, 1, 0.375f, -0.001953125f},
    {"release ends", kStageRelease, 3, 4, -0.125f, 0.5f, 1.0f, kStageDone, 0, 0.375f, -0.001953125f},
    {"release at 0.001 ends at once", kStageRelease, 2, 4, -0.125f, 0.001f, 1.0f, kStageDone, 0, 0.001f, 0.0f},
    {"sustain holds", kStageSustain, 0, 4, -0.125f, 0.5f, 1.0f, kStageSustain, 0, 0.5f, 0.0f},
    {"an unknown stage holds", 7, 3, 4, -0.125f, 0.5f, 1.0f, 7, 3, 0.5f, 0.0f},
};

}  // namespace

TEST(AmplitudeEnvelope, StepsEveryStageAsTheTableSays) {
  gOutputFrames = 64;
  for (const AmpCase& c : kAmpCases) {
    SCOPED_TRACE(c.name);
    Voice voice;
    AmpEnvelopeRunner& r = voice.AmpEnvelope;
    r.Stage = c.stage;
    r.Count = c.count;
    // The three stages share one step and one length, so the row's stage alone decides which
    // branch runs.
    r.AttackStep = r.DecayStep = r.ReleaseStep = c.step;
    r.AttackBuffers = r.DecayBuffers = r.ReleaseBuffers = c.buffers;
    voice.AmpLevel = c.level;
    // No row expects 99, so a stage that holds must still write its slope of 0.
    float slope = 99.0f;
    StepAmplitudeEnvelope(voice, c.scale, slope);
    EXPECT_EQ(r.Stage, c.stageAfter);
    EXPECT_EQ(r.Count, c.countAfter);
    EXPECT_FLOAT_EQ(voice.AmpLevel, c.levelAfter);
    EXPECT_FLOAT_EQ(slope, c.slope);
  }
}

TEST(SweepEnvelopes, MoveOnlyWithADepthAndClampWhatTheySet) {
  gOutputFrames = 64;
  Voice voice;
  VoiceZoneCopy copy{};
  copy.filterType = 1;
  copy.filterFrequency = 0.5f;
  copy.filterQ = 0.1f;
  // The values are the stage, the attack, decay and release steps, their three lengths in buffers,
  // the count, the level and the record.
  voice.FreqEnvelope = {kStageAttack, 1.0f, 0, 0, 10, 10, 10, 0, 0.0f, nullptr};
  voice.QEnvelope = {kStageAttack, 1.0f, 0, 0, 10, 10, 10, 0, 0.0f, nullptr};
  // Differs from the 0.5 in the copy, so a coefficient written without a depth would show.
  voice.ResonatorFrequency = 0.25;
  voice.ResonatorRadius = 0.7;

  // No depths: nothing is stepped and the coefficients stay.
  UpdateVoiceFilter(voice, copy);
  EXPECT_EQ(voice.FreqEnvelope.Count, 0);
  EXPECT_EQ(voice.QEnvelope.Count, 0);
  EXPECT_EQ(voice.ResonatorFrequency, 0.25);

  // f = (0.338 × 1 + 0.001) × 2 + 0.5 = 1.178 is used as 0.89; q = 0.298 × 1 × 1 + 0.1 is 0.6.
  copy.filterFrequencyDepth = 2.0f;
  copy.filterQDepth = 1.0f;
  UpdateVoiceFilter(voice, copy);
  // The level is stepped before it is used: one step takes it from 0 to 1, and that 1 is already
  // in this buffer's f and q.
  EXPECT_EQ(voice.FreqEnvelope.Level, 1.0f);
  // The stored double is a widened float, so the exact comparison needs 0.89f; the double 0.89 is
  // another number.
  EXPECT_EQ(voice.ResonatorFrequency, static_cast<double>(0.89f));
  EXPECT_EQ(voice.ResonatorRadius, static_cast<double>(0.6f));

  // A Q release from a level of exactly 0 ends at once, but q is still set: 0 × 1 + 0.8.
  voice.QEnvelope.Stage = kStageRelease;
  voice.QEnvelope.Level = 0.0f;
  // Had the release been stepped, Level would read -0.5 below instead of 0.
  voice.QEnvelope.ReleaseStep = -0.5f;
  copy.filterQ = 0.8f;
  UpdateVoiceFilter(voice, copy);
  EXPECT_EQ(voice.QEnvelope.Stage, kStageDone);
  EXPECT_EQ(voice.QEnvelope.Level, 0.0f);
  EXPECT_EQ(voice.ResonatorRadius, static_cast<double>(0.8f));

  // The frequency release has no level test; a decay ends in Sustain, never Done.
  voice.FreqEnvelope = {kStageRelease, 0, 0, -0.25f, 1, 1, 2, 0, 0.0f, nullptr};
  UpdateVoiceFilter(voice, copy);
  EXPECT_EQ(voice.FreqEnvelope.Stage, kStageRelease);
  EXPECT_EQ(voice.FreqEnvelope.Level, -0.25f);
  // The step leads to 0.5 - 1.0 = -0.5, a level at which an amplitude decay would end the voice.
  voice.FreqEnvelope = {kStageDecay, 0, -1.0f, 0, 1, 1, 1, 0, 0.5f, nullptr};
  UpdateVoiceFilter(voice, copy);
  EXPECT_EQ(voice.FreqEnvelope.Stage, kStageSustain);

  // A type outside 0..4: the sweep moves, no coefficient changes.
  copy.filterType = 9;
  const double frequency = voice.ResonatorFrequency;
  voice.FreqEnvelope = {kStageAttack, 0.5f, 0, 0, 10, 10, 10, 0, 0.0f, nullptr};
  UpdateVoiceFilter(voice, copy);
  EXPECT_EQ(voice.FreqEnvelope.Level, 0.5f);
  EXPECT_EQ(voice.ResonatorFrequency, frequency);
}

TEST(WaveMixEnvelope, FollowsItsOwnLevelThenGlidesToATargetWithinOneBuffer) {
  gOutputFrames = 64;
  Voice voice;
  // Level starts at 0.9 as the written target. The first step must replace it with the mix level
  // it reaches, 0.5, because only Sustain reads Level as a target.
  voice.WaveEnvelope = {kStageAttack, 0.5f, -0.25f, 0, 1, 1, 1, 0, 0.9f, nullptr};
  float slope = 0.0f;
  // Attack: the level moves, the slope is step × current / N, and a written target is lost.
  StepWaveMixEnvelope(voice, 0.5f, slope);
  EXPECT_FLOAT_EQ(voice.WaveLevel, 0.5f);
  EXPECT_FLOAT_EQ(slope, 0.5f * 0.5f / 64);
  EXPECT_FLOAT_EQ(voice.WaveEnvelope.Level, 0.5f);
  EXPECT_EQ(voice.WaveEnvelope.Stage, kStageDecay);
  StepWaveMixEnvelope(voice, voice.WaveLevel, slope);
  EXPECT_FLOAT_EQ(voice.WaveLevel, 0.25f);
  EXPECT_EQ(voice.WaveEnvelope.Stage, kStageSustain);
  // Sustain: a controller writes the target; one buffer glides, the next holds.
  voice.WaveEnvelope.Level = 0.75f;
  StepWaveMixEnvelope(voice, voice.WaveLevel, slope);
  // The slope is now the distance to go, 0.75 - 0.25, spread over 64 frames, with no product as in
  // the attack.
  EXPECT_FLOAT_EQ(slope, 0.5f / 64);
  EXPECT_FLOAT_EQ(voice.WaveLevel, 0.75f);
  StepWaveMixEnvelope(voice, voice.WaveLevel, slope);
  EXPECT_EQ(slope, 0.0f);
}

TEST(EnvelopeTimes, SettingNinetyNineLastsAboutTenSecondsAtEverySize) {
  for (int32_t frames : {64, 128, 512, 1024, 2048}) {
    SCOPED_TRACE(frames);
    gOutputFrames = frames;
    // The order matters: the table depends on gOutputFrames and the rates on the table, so both
    // are made again for each size.
    BuildEnvelopeTimeTable();
    EnvelopeRecord envelope{};
    envelope.attack = 99;
    envelope.sustain = 100;
    ComputeEnvelopeRates(envelope);
    Voice voice;
    voice.AmpEnvelope = {kStageAttack, envelope.steps[0], 0, 0, envelope.durations[0], 1, 1, 0, &envelope};
    int32_t buffers = 0;
    float slope;
    // The cap stops a test whose attack never ends; the longest expected run, about 7000 buffers
    // at 64 frames, stays far below it.
    while (voice.AmpEnvelope.Stage == kStageAttack && buffers < 100000) {
      StepAmplitudeEnvelope(voice, 1.0f, slope);
      ++buffers;
    }
    const double seconds = static_cast<double>(buffers) * frames / 44100.0;
    // Lengths are whole buffers, so the time varies a little with the size: 6980 × 64 / 44100 is
    // 10.13 s, 453 × 1024 / 44100 is 10.52 s.
    EXPECT_NEAR(seconds, 10.3, 0.3);
    // Thousands of small float steps add up their rounding, hence the tolerance.
    EXPECT_NEAR(voice.AmpLevel, 1.0f, 1e-3);
  }
}
