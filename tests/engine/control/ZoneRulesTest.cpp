// The rule of every destination on a zone, as one table: a zone set up by hand, one control
// value through ApplyControlToZones, and the fields worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "data/libraries/Libraries.h"
#include "data/records/ZoneDefaults.h"
#include "data/setup/PreferenceSettings.h"
#include "engine/StreamVolume.h"
#include "engine/control/ZoneControl.h"
#include "engine/memory/AudioMemory.h"
#include "tests/engine/control/ControlScene.h"

namespace {

using D = RoutingDestination;

// One row is one run of the rule: setUp changes the prepared zone, v is the control value sent,
// and expect reads the result through a const reference.
struct Row {
  const char* what;
  D bit;
  std::function<void(ZoneRecord&)> setUp;
  int32_t v;
  std::function<void(const ZoneRecord&)> expect;
};

// A Play zone over [1000, 3000) with a range of 12,700 frames, untouched by control so far.
void Plain(ZoneRecord& z) {
  // The fields agree with each other: end is start plus length, and no offset is stored. A
  // previousStart of -1 equals no real start, so the rule for an unchanged start applies only in a
  // row that asks for it.
  auto& p = z.play;
  p.type = kZonePlay;
  p.range = 12700;
  p.absoluteStart = p.start = 1000;
  p.length = p.baseLength = 2000;
  p.end = 3000;
  p.previousStart = -1;
  p.relativeStart = 0;
  z.startUnits = z.startRemainder = 0;
}

using ZoneRules = ControlScene;

TEST_F(ZoneRules, EachDestinationWritesItsFieldsByItsRule) {
  // The literals for Rec zones rest on this buffer size; 42100, for example, is 44100 minus the
  // plain length of 2000.
  ASSERT_EQ(gSampleFrames, 44100);
  const auto none = [](ZoneRecord&) {};
  const Row rows[] = {
      {"rel start moves by c x range / divisor", D::RelRegionStart, none, 127,
       [](const ZoneRecord& z) {
         // The move is 127 x 12700 / 1270 = 1270 frames, counted from the absolute start of 1000.
         // The end moves along, to 2270 + 2000.
         EXPECT_EQ(z.play.start, 2270);
         EXPECT_EQ(z.play.relativeStart, 1270);
         EXPECT_EQ(z.play.end, 4270);
       }},
      {"rel start equal to the previous start keeps offset and end", D::RelRegionStart,
       [](ZoneRecord& z) { z.play.previousStart = 2270; }, 127,
       [](const ZoneRecord& z) {
         // The new start equals previousStart, so the rule stops after writing the start. The end
         // stays at 3000 although start plus length is now 4270.
         EXPECT_EQ(z.play.start, 2270);
         EXPECT_EQ(z.play.relativeStart, 0);
         EXPECT_EQ(z.play.end, 3000);
       }},
      {"rel start of a Rec zone stops at the buffer end", D::RelRegionStart,
       [](ZoneRecord& z) {
         z.play.type = kZoneRec;
         z.play.absoluteStart = z.play.start = 43000;
       },
       127,
       [](const ZoneRecord& z) {
         // Unheld, the start would be 43000 + 1270 = 44270, past the buffer. It is put at 44100 -
         // 2000, and the relative offset is worked out again from there: 42100 - 43000 = -900.
         EXPECT_EQ(z.play.start, 42100);
         EXPECT_EQ(z.play.relativeStart, -900);
         EXPECT_EQ(z.play.end, 44100);
       }},
      {"start-point offset at the top is the region end", D::RgnSpOffset, none, 127,
       [](const ZoneRecord& z) { EXPECT_EQ(z.play.startOffset, 3000); }},
      {"start-point offset in the middle", D::RgnSpOffset, none, 64,
       [](const ZoneRecord& z) { EXPECT_EQ(z.play.startOffset, 1000 + 64 * 2000 / 127); }},
      {"length of an own zone: (1 + c) x base / 64", D::RegionLength, none, 127,
       [](const ZoneRecord& z) {
         // (1 + 127) x 2000 / 64 = 4000, so the top value doubles the base length and 63 gives
         // exactly the base length.
         EXPECT_EQ(z.play.length, 4000);
         EXPECT_EQ(z.play.end, 5000);
       }},
      {"length of a linked zone: (1 + c) x its length / 128", D::RegionLength,
       [](ZoneRecord& z) { z.play.linkedZone = 1; }, 63,
       [](const ZoneRecord& z) { EXPECT_EQ(z.play.length, 64 * gZones[1]->play.length / 128); }},
      {"a link to no live zone plays the own rule", D::RegionLength,
       [](ZoneRecord& z) { z.play.linkedZone = 99; }, 63,
       [](const ZoneRecord& z) { EXPECT_EQ(z.play.length, 2000); }},
      {"a Rec length near the end keeps the region inside the buffer", D::RegionLength,
       [](ZoneRecord& z) {
         z.play.type = kZoneRec;
         z.play.start = 44050;
       },
       127,
       [](const ZoneRecord& z) {
         // With c held at 50 the length is 51 x 2000 / 64 = 1593 in whole frames. That still does
         // not fit after 44050, so the start moves back to 44100 - 1593 = 42507.
         EXPECT_EQ(z.play.length, 51 * 2000 / 64);  // c cut to 44100 - 44050
         EXPECT_EQ(z.play.start + z.play.length, 44100);
         EXPECT_EQ(z.play.end, 44100);
       }},
      {"abs start adds the stored start and the relative offset", D::AbsRegionStart,
       [](ZoneRecord& z) {
         z.startUnits = 1;
         z.startRemainder = 24;
         z.play.relativeStart = 100;
       },
       127,
       [](const ZoneRecord& z) {
         // The stored start counts units of 1024 frames plus a remainder: 1 x 1024 + 24 = 1048. It
         // is part of the absolute start, while the relative offset of 100 is added only to the
         // start that plays. previousStart then takes that final start.
         EXPECT_EQ(z.play.absoluteStart, 12700 + 1048);
         EXPECT_EQ(z.play.start, 12700 + 1048 + 100);
         EXPECT_EQ(z.play.end, 12700 + 1048 + 100 + 2000);
         EXPECT_EQ(z.play.previousStart, z.play.start);
       }},
      {"abs start of a Rec zone past the end is put at frames - length", D::AbsRegionStart,
       [](ZoneRecord& z) {
         z.play.type = kZoneRec;
         z.play.range = 44100;
       },
       127,
       [](const ZoneRecord& z) {
         // 127 gives the whole range, 44100, which leaves no room for 2000 frames. The region is
         // moved back and its length kept.
         EXPECT_EQ(z.play.start, 42100);
         EXPECT_EQ(z.play.end, 44100);
       }},
      {"abs start of a Rec zone with a stored start stays inside", D::AbsRegionStart,
       [](ZoneRecord& z) {
         z.play.type = kZoneRec;
         z.play.range = 40000;
         // Three units add 3072 frames to the 40000 of the range. A region starting at 43072 would
         // end at 45072, so the stored start has to be included before the limit is applied.
         z.startUnits = 3;
       },
       127,
       [](const ZoneRecord& z) {
         EXPECT_GE(z.play.start, 0);
         EXPECT_LE(z.play.start + z.play.length, 44100);
       }},
      {"direction backward from 64 in mode 2", D::PlayDirection,
       [](ZoneRecord& z) { z.play.playMode = 2; }, 64,
       [](const ZoneRecord& z) { EXPECT_EQ(z.play.direction, 1); }},
      {"direction untouched outside mode 2", D::PlayDirection,
       [](ZoneRecord& z) { z.play.playMode = 0; }, 127,
       [](const ZoneRecord& z) { EXPECT_EQ(z.play.direction, 0); }},
      {"envelope beyond the library picks the last", D::EnvelopeSelect, none, 90,
       [](const ZoneRecord& z) {
         // The number and the pointer are separate fields and must name the same envelope, so both
         // are checked after the value is held to the last index.
         EXPECT_EQ(z.envelopeSelect, gEnvelopeCount - 1);
         EXPECT_EQ(z.ampEnvelope, gEnvelopes[gEnvelopeCount - 1]);
       }},
      {"zone reset with 0 returns the settings", D::ZoneReset,
       [](ZoneRecord& z) {
         z.levelSetting = 50;
         z.play.level = 0.1f;
         z.play.relativeStart = 7;
       },
       0,
       [](const ZoneRecord& z) {
         // The setting is a percentage, so 50 comes back as 0.5. The reset also drops the relative
         // offset that control has built up.
         EXPECT_FLOAT_EQ(z.play.level, 0.5f);
         EXPECT_EQ(z.play.relativeStart, 0);
       }},
      {"zone reset with another value does nothing", D::ZoneReset,
       [](ZoneRecord& z) { z.play.level = 0.1f; }, 1,
       [](const ZoneRecord& z) { EXPECT_FLOAT_EQ(z.play.level, 0.1f); }},
      {"input level", D::InputLevel, none, 127,
       [](const ZoneRecord& z) { EXPECT_FLOAT_EQ(z.play.inputLevel, 1.0f); }},
      {"feedback", D::RecFeedback, none, 64,
       [](const ZoneRecord& z) { EXPECT_FLOAT_EQ(z.play.feedback, 64.0f / 127.0f); }},
      {"overdrive", D::RecOverdrive, none, 0,
       [](const ZoneRecord& z) { EXPECT_FLOAT_EQ(z.play.overdrive, 0.0f); }},
      {"erase falls as v rises", D::RecErase, none, 127,
       [](const ZoneRecord& z) { EXPECT_FLOAT_EQ(z.play.erase, 0.0f); }},
      {"threshold", D::RecThreshold, none, 100,
       [](const ZoneRecord& z) { EXPECT_EQ(z.play.gateOn, 100); }},
      {"pattern 0 is the first", D::PatternSelect, none, 0,
       [](const ZoneRecord& z) {
         // patternNumber counts from 1 while the control value and gPatterns count from 0. The
         // value 0 therefore gives number 1 with gPatterns[0].
         EXPECT_EQ(z.play.patternNumber, 1);
         EXPECT_EQ(z.play.pattern, gPatterns[0]);
       }},
      {"pattern beyond the library picks the last", D::PatternSelect, none, 5,
       [](const ZoneRecord& z) {
         EXPECT_EQ(z.play.patternNumber, 2);
         EXPECT_EQ(z.play.pattern, gPatterns[1]);
       }},
      {"spiralness", D::Spiralness, none, 10,
       [](const ZoneRecord& z) { EXPECT_EQ(z.play.spiral, 22); }},
      {"fuzz", D::Fuzz, none, 8, [](const ZoneRecord& z) { EXPECT_FLOAT_EQ(z.play.fuzz, 2.0f); }},
      {"resonance", D::Resonance, none, 100,
       [](const ZoneRecord& z) { EXPECT_FLOAT_EQ(z.play.resonance, 200.0f); }},
      {"depth at 0", D::ResoDepth, none, 0,
       [](const ZoneRecord& z) { EXPECT_FLOAT_EQ(z.play.resonanceDepth, -1.0f); }},
      {"level 127 is 1", D::OutputLevel, none, 127,
       [](const ZoneRecord& z) {
         // On a zone the previous level is written together with the level. This differs from a
         // sounding voice, which keeps its previous level to glide from.
         EXPECT_FLOAT_EQ(z.play.level, 1.0f);
         EXPECT_FLOAT_EQ(z.play.levelPrevious, 1.0f);
       }},
      {"level 64", D::OutputLevel, none, 64,
       [](const ZoneRecord& z) { EXPECT_FLOAT_EQ(z.play.level, 64.0f / 127.0f); }},
      {"level of a Load zone is the stream volume", D::OutputLevel,
       [](ZoneRecord& z) {
         z.play.type = kZoneLoad;
         z.play.level = 0.25f;
       },
       99,
       [](const ZoneRecord& z) {
         // The zone's own level must stay untouched, and the stream volume takes the control value
         // as it is, without scaling it to 0..1.
         EXPECT_FLOAT_EQ(z.play.level, 0.25f);
         EXPECT_EQ(gStreamVolume.load(), 99);
       }},
      {"pan 0 is full left", D::Panning, none, 0,
       [](const ZoneRecord& z) {
         EXPECT_FLOAT_EQ(z.play.panLeft, 1.0f);
         EXPECT_FLOAT_EQ(z.play.panLeftPrevious, 1.0f);
         EXPECT_FLOAT_EQ(z.play.panRight, 0.0f);
         EXPECT_FLOAT_EQ(z.play.panRightPrevious, 0.0f);
       }},
      {"pan 64 is both full", D::Panning, none, 64,
       [](const ZoneRecord& z) {
         EXPECT_FLOAT_EQ(z.play.panLeft, 1.0f);
         EXPECT_FLOAT_EQ(z.play.panRight, 1.0f);
       }},
      {"pan 100 leans right", D::Panning, none, 100,
       [](const ZoneRecord& z) {
         // Above 64 only the left side falls, by (127 - v) / 64: 27 / 64 at 100 and 0 at 127. The
         // right side stays full.
         EXPECT_FLOAT_EQ(z.play.panLeft, 27.0f / 64.0f);
         EXPECT_FLOAT_EQ(z.play.panLeftPrevious, 27.0f / 64.0f);
         EXPECT_FLOAT_EQ(z.play.panRight, 1.0f);
       }},
      {"pan 127 is full right", D::Panning, none, 127,
       [](const ZoneRecord& z) {
         EXPECT_FLOAT_EQ(z.play.panLeft, 0.0f);
         EXPECT_FLOAT_EQ(z.play.panRightPrevious, 1.0f);
       }},
      {"scrub", D::Scrub, none, 90, [](const ZoneRecord& z) { EXPECT_EQ(z.play.scrub, 90); }},
      {"tuning 127 at range 2", D::Tuning, none, 127,
       [](const ZoneRecord& z) { EXPECT_FLOAT_EQ(z.play.pitchRatio, std::exp2(64.0f / 384.0f)); }},
      {"filter frequency bottom", D::FilterFreq, none, 0,
       [](const ZoneRecord& z) { EXPECT_FLOAT_EQ(z.play.filterFrequency, 0.001f); }},
      {"filter frequency top", D::FilterFreq, none, 127,
       [](const ZoneRecord& z) { EXPECT_FLOAT_EQ(z.play.filterFrequency, 0.339f); }},
      {"filter Q bottom", D::FilterQ, none, 0,
       [](const ZoneRecord& z) { EXPECT_FLOAT_EQ(z.play.filterQ, 0.7f); }},
      {"filter Q top", D::FilterQ, none, 127,
       [](const ZoneRecord& z) { EXPECT_FLOAT_EQ(z.play.filterQ, 0.998f); }},
      {"select table", D::SelectTable, none, 1,
       [](const ZoneRecord& z) { EXPECT_EQ(z.play.tableWriteSelect, 1); }},
      {"select table beyond the library picks the last", D::SelectTable, none, 50,
       [](const ZoneRecord& z) { EXPECT_EQ(z.play.tableWriteSelect, 1); }},
      {"table index", D::TableIndex, none, 127,
       [](const ZoneRecord& z) { EXPECT_EQ(z.play.tableWriteIndex, 508); }},
      {"table value", D::TableValue, none, 3,
       [](const ZoneRecord& z) { EXPECT_FLOAT_EQ(z.play.tableWriteValue, 3.0f); }},
      {"table length", D::TableLength, none, 127,
       [](const ZoneRecord& z) { EXPECT_EQ(z.play.tableWriteLength, 128); }},
      {"wave mix", D::WaveMix, none, 127,
       [](const ZoneRecord& z) { EXPECT_FLOAT_EQ(z.play.waveMix, 1.0f); }},
      {"a Table curve reads at v x length / 128", D::OutputLevel,
       [](ZoneRecord& z) {
         // Table numbers count from 1, so 1 goes with gTables[0]; the number and the curve pointer
         // are set as a pair. With 64 entries, 100 reads entry 100 x 64 / 128 = 50, and this Table
         // falls from 127 by one per entry, which gives 77.
         z.levelTable = 1;
         z.play.levelCurve = gTables[0]->values;
       },
       100,
       [](const ZoneRecord& z) { EXPECT_FLOAT_EQ(z.play.level, (127.0f - 50.0f) / 127.0f); }},
      {"a Table of a length that is no power of two", D::OutputLevel,
       [](ZoneRecord& z) {
         // 127 x 100 / 128 is 99 in whole numbers, the last valid entry. Dividing by 128 rather
         // than 127 keeps the index below the length even for the top value.
         gTables[0]->length = 100;
         z.levelTable = 1;
         z.play.levelCurve = gTables[0]->values;
       },
       127,
       [](const ZoneRecord& z) { EXPECT_FLOAT_EQ(z.play.level, (127.0f - 99.0f) / 127.0f); }},
      {"a Table number no Table answers reads the Default Table", D::OutputLevel,
       [](ZoneRecord& z) { z.levelTable = 40; }, 64,
       [](const ZoneRecord& z) { EXPECT_FLOAT_EQ(z.play.level, 64.0f / 127.0f); }},
      {"curve values above 127 are held at 127", D::Resonance,
       [](ZoneRecord& z) {
         z.resonanceTable = 2;
         z.play.resonanceCurve = gTables[1]->values;
         // Entry 64 x 128 / 128 = 64 is the one that gets read. The curve value is held at 127
         // before the rule doubles it, hence 254 and not 2000.
         gTables[1]->values[64] = 1000.0f;
       },
       64,
       [](const ZoneRecord& z) { EXPECT_FLOAT_EQ(z.play.resonance, 254.0f); }},
      {"a curve value that is not a number reads as 0", D::Spiralness,
       [](ZoneRecord& z) {
         z.spiralTable = 2;
         z.play.spiralCurve = gTables[1]->values;
         // Converting a NaN to an integer is undefined in C++, so it has to be replaced before the
         // rule runs. Read as 0 it gives 2 x 0 + 2 = 2, just as 10 gives 22 in the plain row.
         gTables[1]->values[64] = std::nanf("");
       },
       64,
       [](const ZoneRecord& z) { EXPECT_EQ(z.play.spiral, 2); }},
      {"rec threshold from a curve far out of range stays 16-bit sane", D::RecThreshold,
       [](ZoneRecord& z) {
         z.thresholdTable = 2;
         z.play.thresholdCurve = gTables[1]->values;
         // The limit has to come before the conversion to an integer: a float this large does not
         // fit a 16-bit field, and the conversion would be undefined.
         gTables[1]->values[64] = 1.0e9f;
       },
       64,
       [](const ZoneRecord& z) { EXPECT_EQ(z.play.gateOn, 127); }},
  };
  // All rows share one zone, so it is rebuilt for each row. The order matters: defaults first,
  // then the plain region over them, then the row's own changes, which must not be overwritten.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ZoneRecord& z = scene[0];
    FillNewZoneValues(z, 0);
    z.play.id = 200;
    z.play.noControl = 0;
    Plain(z);
    // Zone 1, the Tables and the stream volume are shared too, and rows change them: one sets a
    // Table length of 100, others spoil entry 64, and one leaves the volume at 99. They are put
    // back before setUp runs. The length of 6400 makes the linked row come to 64 x 6400 / 128 =
    // 3200.
    gZones[1]->play.length = 6400;
    tables[0].length = 64;
    for (int32_t i = 0; i < kTableValueCount; ++i) tableValues[1][i] = 10.0f;
    gStreamVolume = 127;
    row.setUp(z);
    Map(0, 60, 60, 0);
    ApplyControlToZones(static_cast<int32_t>(Bit(row.bit)), 0, row.v);
    row.expect(z);
    // The activity is expected in every row, even where the rule changes nothing, such as a
    // direction outside mode 2. The last value is the one that was sent, not the one held to a
    // library's size: 90 for the envelope, 5 for the pattern.
    EXPECT_EQ(Active(0, row.bit), 1);
    EXPECT_EQ(LastValue(0, row.bit), row.v);
  }
}

TEST_F(ZoneRules, TuningFollowsThePitchRange) {
  struct Case {
    float divisor;
    int32_t v;
    float ratio;
  };
  // The exponent is (v - 64) / divisor up to 64 and (v - 63) / divisor above it. So 65 already
  // counts as 2, and 127 reaches a full 64: with a divisor of 64 the ends are one octave down and
  // one octave up, and 64 leaves the pitch alone. A divisor of 384 gives 64 / 384, a sixth of an
  // octave or two semitones.
  const Case cases[] = {
      {64.0f, 0, 0.5f}, {64.0f, 64, 1.0f}, {64.0f, 65, std::exp2(1.0f / 32.0f)}, {64.0f, 127, 2.0f},
      {384.0f, 0, std::exp2(-64.0f / 384.0f)}, {384.0f, 65, std::exp2(2.0f / 384.0f)},
  };
  Map(0, 0, 127, 0);
  for (const Case& c : cases) {
    gPitchControlDivisor = c.divisor;
    ApplyControlToZones(static_cast<int32_t>(Bit(D::Tuning)), 0, c.v);
    EXPECT_FLOAT_EQ(scene[0].play.pitchRatio, c.ratio) << c.divisor << " " << c.v;
  }
}

// The divisor 12700 / n makes the value 127 move the start by n percent of the range: 127 x 100000
// / (12700 / n) = n x 1000 frames.
TEST_F(ZoneRules, RelativeStartMovesByAtMostTheStepPercentage) {
  Map(0, 0, 127, 0);
  for (int32_t n : {10, 7, 13, 100}) {
    gPositionControlDivisor = 12700.0f / static_cast<float>(n);
    // The region is laid out again on each pass, because the previous pass moved the start and the
    // distance is measured from 1000. The range has to be set after this call, which writes 12700
    // to it.
    Plain(scene[0]);
    scene[0].play.range = 100000;
    ApplyControlToZones(static_cast<int32_t>(Bit(D::RelRegionStart)), 0, 127);
    const int32_t moved = scene[0].play.start - 1000;
    EXPECT_LE(moved, n * 1000) << n;
    // 12700 / 7 and 12700 / 13 have no exact float value, so cutting the result to whole frames
    // may lose one frame but must never add one. At n = 100 the start lands near 101000, past the
    // buffer's 44100 frames: a Play zone's start is not held to the buffer as a Rec zone's is.
    EXPECT_GE(moved, n * 1000 - 1) << n;
  }
}

}  // namespace
