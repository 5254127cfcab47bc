/*
 * Checks how the four settings of an envelope become a step per buffer and a length in buffers for
 * each stage, and which settings new and built-in envelopes get. A setting s looks up entry 99 - s
 * of the global time table, so higher settings give longer stages. Each test that computes rates
 * fills that table first, because others overwrite entries in it and leave them changed.
 */
#include "data/records/EnvelopeDefaults.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "data/libraries/Libraries.h"
#include "data/codecs/MacRoman.h"
#include "data/records/Random.h"

namespace {

// The 64-frame row, worked out by hand: 6980 - 78 i for entries 0..89, then ten fixed lengths.
void FillSixtyFourFrameRow() {
  // Entry 89 ends the straight part at 6980 - 6942 = 38, and the tail goes on from 35 at entry 90
  // down to 1 at entry 99.
  for (int i = 0; i < 90; ++i) gEnvelopeTimeTable[i] = 6980 - 78 * i;
  const int32_t tail[10] = {35, 29, 24, 19, 15, 11, 8, 5, 3, 1};
  for (int i = 0; i < 10; ++i) gEnvelopeTimeTable[90 + i] = tail[i];
}

EnvelopeRecord Settings(int32_t attack, int32_t decay, int32_t sustain, int32_t release) {
  // Steps, durations and the sustain level start at zero, so what a test reads there was computed
  // by the call.
  EnvelopeRecord e{};
  e.attack = attack;
  e.decay = decay;
  e.sustain = sustain;
  e.release = release;
  return e;
}

}  // namespace

TEST(EnvelopeRates, DerivedFromTheSixtyFourFrameRow) {
  FillSixtyFourFrameRow();
  struct Case {
    int32_t attack, decay, sustain, release;
    float attackStep, decayStep, releaseStep;
    int32_t attackBuffers, decayBuffers, releaseBuffers;
    float sustainLevel;
  };
  // With s = sustain / 100, the attack step is 1 / buffers, the decay step -(1 - s) / buffers and
  // the release step -(s + 0.00001) / buffers. The small addition keeps the release falling at
  // sustain 0. The decay uses 0.00001 only where 1 - s is zero: for 50 over 2456 buffers the step
  // is exactly -0.5 / 2456.
  const Case cases[] = {
      // "On Off": one buffer each; sustain 100 still falls by 0.00001 in the decay.
      {0, 0, 100, 0, 1.0f, -0.00001f, -1.00001f, 1, 1, 1, 1.0f},
      // attack 99 uses entry 0, decay 9 entry 90, release 3 entry 96
      {99, 9, 0, 3, 1.0f / 6980, -1.0f / 35, -0.00001f / 8, 6980, 35, 8, 0.0f},
      // sustain 0 with decay 0 falls the whole way in one buffer
      {5, 0, 0, 0, 1.0f / 15, -1.0f, -0.00001f, 15, 1, 1, 0.0f},
      // release 0 with sustain 50; attack 10 uses entry 89 = 6980 - 6942, decay 41 entry 58
      {10, 41, 50, 0, 1.0f / 38, -0.5f / 2456, -0.50001f, 38, 2456, 1, 0.5f},
      // attack 89 uses entry 10 = 6980 - 780, release 98 entry 1 = 6980 - 78
      {89, 41, 25, 98, 1.0f / 6200, -0.75f / 2456, -0.25001f / 6902, 6200, 2456, 6902, 0.25f},
  };
  for (const Case& c : cases) {
    EnvelopeRecord e = Settings(c.attack, c.decay, c.sustain, c.release);
    ComputeEnvelopeRates(e);
    SCOPED_TRACE(testing::Message() << c.attack << "/" << c.decay << "/" << c.sustain << "/"
                                    << c.release);
    EXPECT_FLOAT_EQ(e.steps[0], c.attackStep);
    EXPECT_FLOAT_EQ(e.steps[1], c.decayStep);
    EXPECT_FLOAT_EQ(e.steps[2], c.releaseStep);
    EXPECT_EQ(e.durations[0], c.attackBuffers);
    EXPECT_EQ(e.durations[1], c.decayBuffers);
    EXPECT_EQ(e.durations[2], c.releaseBuffers);
    EXPECT_FLOAT_EQ(e.sustainLevel, c.sustainLevel);
  }
}

TEST(EnvelopeRates, AnEmptyEntryCountsAsOneBuffer) {
  FillSixtyFourFrameRow();
  // A zero entry must be read as 1, or the steps would divide by zero. At sustain 60 the decay
  // then falls 0.4 and the release 0.60001 in a single buffer.
  gEnvelopeTimeTable[50] = 0;  // setting 49
  EnvelopeRecord e = Settings(49, 49, 60, 49);
  ComputeEnvelopeRates(e);
  EXPECT_FLOAT_EQ(e.steps[0], 1.0f);
  EXPECT_FLOAT_EQ(e.steps[1], -0.4f);
  EXPECT_FLOAT_EQ(e.steps[2], -0.60001f);
  EXPECT_EQ(e.durations[0], 1);
  EXPECT_EQ(e.durations[1], 1);
  EXPECT_EQ(e.durations[2], 1);
}

TEST(EnvelopeRates, AnUnbuiltTableStillGivesFiniteSteps) {
  // The same rule for the whole table: the three stages look up different entries, and all of them
  // are zero.
  for (int32_t& t : gEnvelopeTimeTable) t = 0;
  EnvelopeRecord e = Settings(30, 60, 80, 90);
  ComputeEnvelopeRates(e);
  EXPECT_FLOAT_EQ(e.steps[0], 1.0f);
  EXPECT_FLOAT_EQ(e.steps[1], -0.2f);
  EXPECT_FLOAT_EQ(e.steps[2], -0.80001f);
}

TEST(NewEnvelope, RandomSettingsStayInTheirMaskedSets) {
  FillSixtyFourFrameRow();
  // These are the numbers made only of the bits in 99 (64 + 32 + 2 + 1), sixteen in all. The
  // sustain set below does the same with 100 (64 + 32 + 4), which gives eight.
  const std::set<int32_t> stageSettings = {0,  1,  2,  3,  32, 33, 34, 35,
                                           64, 65, 66, 67, 96, 97, 98, 99};
  const std::set<int32_t> sustainSettings = {0, 4, 32, 36, 64, 68, 96, 100};
  std::set<int32_t> stagesSeen, sustainsSeen;
  for (uint32_t seed = 1; seed <= 400; ++seed) {
    SetRandomSeed(seed * 7919u);
    EnvelopeRecord e;
    // Fills the record with a byte that is no valid content, so a field, reserved byte or name
    // byte the maker leaves alone shows up below.
    std::memset(&e, 0xEE, sizeof e);
    InitNewEnvelope(e, 12);
    SCOPED_TRACE(seed);
    EXPECT_EQ(BoundedField(e.name), "Envelope 12");
    for (int32_t s : {e.attack, e.decay, e.release}) {
      EXPECT_TRUE(stageSettings.count(s)) << s;
      stagesSeen.insert(s);
    }
    EXPECT_TRUE(sustainSettings.count(e.sustain)) << e.sustain;
    sustainsSeen.insert(e.sustain);
    // The table has no zero entry here, so the duration is the entry itself.
    EXPECT_EQ(e.durations[0], gEnvelopeTimeTable[99 - e.attack]);
    EXPECT_EQ(e.durations[2], gEnvelopeTimeTable[99 - e.release]);
    EXPECT_FLOAT_EQ(e.sustainLevel, e.sustain / 100.0f);
    for (uint8_t b : e.reserved60) ASSERT_EQ(b, 0);
    for (size_t i = BoundedField(e.name).size(); i < sizeof e.name; ++i) ASSERT_EQ(e.name[i], 0);
  }
  // Equality, not just membership: over the 400 seeds every permitted setting must turn up at
  // least once.
  EXPECT_EQ(stagesSeen, stageSettings);
  EXPECT_EQ(sustainsSeen, sustainSettings);
}

TEST(OnOffEnvelope, IsTheOnlyEnvelopeWithOneBufferStages) {
  FillSixtyFourFrameRow();
  // A stale count must be replaced by 1, not raised to 8.
  gEnvelopeCount = 7;
  gOnOffEnvelope.attack = 55;  // whatever it held before is replaced
  InstallOnOffEnvelope();
  // Slot 0 points at the global record itself and not at a copy on the heap.
  EXPECT_EQ(gEnvelopes[0], &gOnOffEnvelope);
  EXPECT_EQ(gEnvelopeCount, 1);
  EXPECT_EQ(BoundedField(gOnOffEnvelope.name), "On Off");
  EXPECT_EQ(gOnOffEnvelope.attack, 0);
  EXPECT_EQ(gOnOffEnvelope.decay, 0);
  EXPECT_EQ(gOnOffEnvelope.sustain, 100);
  EXPECT_EQ(gOnOffEnvelope.release, 0);
  EXPECT_FLOAT_EQ(gOnOffEnvelope.steps[0], 1.0f);
  EXPECT_FLOAT_EQ(gOnOffEnvelope.steps[1], -0.00001f);
  EXPECT_FLOAT_EQ(gOnOffEnvelope.sustainLevel, 1.0f);
  EXPECT_EQ(gOnOffEnvelope.durations[0], 1);
}
