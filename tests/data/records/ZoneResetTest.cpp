/*
 * Checks how a zone's play fields are put back to its settings. ResetZoneParameter handles one
 * routing destination at a time, and a table of cases runs each rule through prepare, reset and
 * check. ResetZoneRuntime returns the whole zone at once and differs from the single rules in some
 * fields and scales. Zones start out filled with a stray byte pattern, so a field that still holds
 * it was not written. In the pattern modes both calls also restore the chain of pattern elements,
 * which is shared through pattern_ and not owned by the zone.
 */
#include "data/records/ZoneReset.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/data/ZoneTestWorld.h"

namespace {

// A zone whose every byte is 0x3C, so that any field a rule leaves alone is easy to see.
ZoneRecord StrayZone() {
  ZoneRecord zone;
  std::memset(&zone, 0x3C, sizeof zone);
  // These cannot keep the stray bytes: a reset could follow a wild pointer, and reading a bool
  // that holds 0x3C is undefined.
  zone.play.pattern = nullptr;
  zone.ampEnvelope = nullptr;
  for (auto& slot : zone.dynSlots) slot.filePresent = false;
  return zone;
}

// What an untouched 32-bit field of a stray zone reads as.
constexpr int32_t kStray = 0x3C3C3C3C;

// One row of the rule table. The two steps are plain function pointers, so the lambdas in the
// table cannot capture anything and must work from the zone alone.
struct ResetCase {
  const char* name;
  RoutingDestination parameter;
  void (*prepare)(ZoneRecord&);
  void (*check)(const ZoneRecord&);
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of ResetCase. A
// failing case then prints its name instead of its raw bytes.
void PrintTo(const ResetCase& c, std::ostream* os) { *os << c.name; }

class ZoneResetRule : public ZoneWorld, public testing::WithParamInterface<ResetCase> {};

TEST_P(ZoneResetRule, RecomputesThePlayFieldsFromTheSettings) {
  const ResetCase& c = GetParam();
  ZoneRecord zone = StrayZone();
  c.prepare(zone);
  ResetZoneParameter(zone, c.parameter);
  c.check(zone);
}

// Start 3 units + 100, length 10 units + 24, range 100 units + 7:
// start 3172, length 10264, end 13436, range 102407.
void PrepareRegion(ZoneRecord& z) {
  z.startUnits = 3;
  z.startRemainder = 100;
  z.lengthUnits = 10;
  z.lengthRemainder = 24;
  z.rangeUnits = 100;
  z.rangeRemainder = 7;
}
// Start, relative start and length share this check because resetting any one of them recomputes
// the whole region.
void CheckRegion(const ZoneRecord& z) {
  const auto& p = z.play;
  EXPECT_EQ(p.absoluteStart, 3172);
  EXPECT_EQ(p.start, 3172);
  EXPECT_EQ(p.startCopy, 3172);
  EXPECT_EQ(p.playPosition, 3172);
  EXPECT_EQ(p.baseLength, 10264);
  EXPECT_EQ(p.length, 10264);
  EXPECT_EQ(p.end, 13436);
  EXPECT_EQ(p.range, 102407);
  // The region rules leave these two alone, while ResetZoneRuntime does set relativeStart to 0.
  EXPECT_EQ(p.relativeStart, kStray);
  EXPECT_EQ(p.previousStart, kStray);
}

// The case names become part of the test names, so they must be unique and use only letters,
// digits and underscores. Levels and feedback are percentages divided by 100. Resonance depth is
// centred on 64: 32 gives (32 - 64) / 64 = -0.5 and 127 gives 63 / 64 = 0.984375. Filter indices
// outside the curve are held to its ends, so 150 reads entry 99 and -4 reads entry 0.
INSTANTIATE_TEST_SUITE_P(
    Rules, ZoneResetRule,
    testing::Values(
        ResetCase{"AbsRegionStart", RoutingDestination::AbsRegionStart, PrepareRegion, CheckRegion},
        ResetCase{"RelRegionStart", RoutingDestination::RelRegionStart, PrepareRegion, CheckRegion},
        ResetCase{"RegionLength", RoutingDestination::RegionLength, PrepareRegion, CheckRegion},
        // Units from a damaged file: the frame counts stop at the int32 range.
        ResetCase{"RegionHuge", RoutingDestination::RegionLength,
                  [](ZoneRecord& z) {
                    // Start is 2000000 x 1024 = 2,048,000,000 and length 1,024,000,000. Each fits
                    // an int32, but their sum does not, so the end is held on its own; the range
                    // is already too large as a product.
                    z.startUnits = 2000000;
                    z.startRemainder = 0;
                    z.lengthUnits = 1000000;
                    z.lengthRemainder = 0;
                    z.rangeUnits = 3000000;
                    z.rangeRemainder = 0;
                  },
                  [](const ZoneRecord& z) {
                    EXPECT_EQ(z.play.start, 2048000000);
                    EXPECT_EQ(z.play.length, 1024000000);
                    EXPECT_EQ(z.play.end, 2147483647);
                    EXPECT_EQ(z.play.range, 2147483647);
                  }},
        ResetCase{"OutputLevel", RoutingDestination::OutputLevel,
                  [](ZoneRecord& z) { z.levelSetting = 80; },
                  [](const ZoneRecord& z) {
                    // The previous level is set along with the current one, so no difference
                    // between the two is left after a reset.
                    EXPECT_FLOAT_EQ(z.play.level, 0.8f);
                    EXPECT_FLOAT_EQ(z.play.levelPrevious, 0.8f);
                  }},
        ResetCase{"PanningLeft", RoutingDestination::Panning,
                  [](ZoneRecord& z) { z.panSetting = -40; },
                  [](const ZoneRecord& z) {
                    // Panning only lowers the side turned away from: -40 gives a right level of 1
                    // - 0.4 = 0.6 and keeps the left at full.
                    EXPECT_FLOAT_EQ(z.play.panRight, 0.6f);
                    EXPECT_FLOAT_EQ(z.play.panRightPrevious, 0.6f);
                    EXPECT_FLOAT_EQ(z.play.panLeft, 1.0f);
                    EXPECT_FLOAT_EQ(z.play.panLeftPrevious, 1.0f);
                  }},
        ResetCase{"PanningRight", RoutingDestination::Panning,
                  [](ZoneRecord& z) { z.panSetting = 30; },
                  [](const ZoneRecord& z) {
                    // The mirror case: 30 to the right gives a left level of 1 - 0.3 = 0.7.
                    EXPECT_FLOAT_EQ(z.play.panLeft, 0.7f);
                    EXPECT_FLOAT_EQ(z.play.panLeftPrevious, 0.7f);
                    EXPECT_FLOAT_EQ(z.play.panRight, 1.0f);
                    EXPECT_FLOAT_EQ(z.play.panRightPrevious, 1.0f);
                  }},
        ResetCase{"PanningCentre", RoutingDestination::Panning,
                  [](ZoneRecord& z) { z.panSetting = 0; },
                  [](const ZoneRecord& z) {
                    // In the centre both sides stay at full level; neither is halved.
                    EXPECT_FLOAT_EQ(z.play.panLeft, 1.0f);
                    EXPECT_FLOAT_EQ(z.play.panRight, 1.0f);
                  }},
        ResetCase{"Tuning", RoutingDestination::Tuning, [](ZoneRecord&) {},
                  [](const ZoneRecord& z) { EXPECT_FLOAT_EQ(z.play.pitchRatio, 1.0f); }},
        // The Zone editor's scales: fuzz = setting / 16, resonance = 2 x setting.
        ResetCase{"Fuzz", RoutingDestination::Fuzz, [](ZoneRecord& z) { z.fuzzSetting = 64; },
                  [](const ZoneRecord& z) { EXPECT_FLOAT_EQ(z.play.fuzz, 4.0f); }},
        ResetCase{"Spiralness", RoutingDestination::Spiralness,
                  [](ZoneRecord& z) { z.spiralSetting = 32; },
                  [](const ZoneRecord& z) { EXPECT_EQ(z.play.spiral, 32); }},
        ResetCase{"PlayDirection", RoutingDestination::PlayDirection,
                  [](ZoneRecord& z) { z.playModeSetting = 2; },
                  [](const ZoneRecord& z) { EXPECT_EQ(z.play.playMode, 2); }},
        ResetCase{"Resonance", RoutingDestination::Resonance,
                  [](ZoneRecord& z) { z.resonanceSetting = 64; },
                  [](const ZoneRecord& z) { EXPECT_FLOAT_EQ(z.play.resonance, 128.0f); }},
        ResetCase{"ResoDepthHalf", RoutingDestination::ResoDepth,
                  [](ZoneRecord& z) { z.depthSetting = 32; },
                  [](const ZoneRecord& z) { EXPECT_FLOAT_EQ(z.play.resonanceDepth, -0.5f); }},
        ResetCase{"ResoDepthTop", RoutingDestination::ResoDepth,
                  [](ZoneRecord& z) { z.depthSetting = 127; },
                  [](const ZoneRecord& z) { EXPECT_FLOAT_EQ(z.play.resonanceDepth, 0.984375f); }},
        ResetCase{"Scrub", RoutingDestination::Scrub, [](ZoneRecord& z) { z.scrubSetting = 50; },
                  [](const ZoneRecord& z) { EXPECT_EQ(z.play.scrub, 50); }},
        ResetCase{"InputLevel", RoutingDestination::InputLevel,
                  [](ZoneRecord& z) { z.inputLevelSetting = 150; },
                  [](const ZoneRecord& z) { EXPECT_FLOAT_EQ(z.play.inputLevel, 1.5f); }},
        ResetCase{"RecFeedback", RoutingDestination::RecFeedback,
                  [](ZoneRecord& z) { z.feedbackSetting = 25; },
                  [](const ZoneRecord& z) { EXPECT_FLOAT_EQ(z.play.feedback, 0.25f); }},
        ResetCase{"RecOverdrive", RoutingDestination::RecOverdrive,
                  [](ZoneRecord& z) { z.overdriveSetting = 5; },
                  [](const ZoneRecord& z) { EXPECT_FLOAT_EQ(z.play.overdrive, 0.05f); }},
        ResetCase{"RecErase", RoutingDestination::RecErase, [](ZoneRecord&) {},
                  [](const ZoneRecord& z) { EXPECT_FLOAT_EQ(z.play.erase, 1.0f); }},
        ResetCase{"RecThreshold", RoutingDestination::RecThreshold,
                  [](ZoneRecord& z) { z.gateOnSetting = 300; },
                  [](const ZoneRecord& z) { EXPECT_EQ(z.play.gateOn, 300); }},
        // Only the low 16 bits of the setting: 70000 - 65536.
        ResetCase{"RecThresholdWide", RoutingDestination::RecThreshold,
                  [](ZoneRecord& z) { z.gateOnSetting = 70000; },
                  [](const ZoneRecord& z) { EXPECT_EQ(z.play.gateOn, 4464); }},
        ResetCase{"FilterFreq", RoutingDestination::FilterFreq,
                  [](ZoneRecord& z) { z.filterFrequencyIndex = 20; },
                  [](const ZoneRecord& z) { EXPECT_FLOAT_EQ(z.play.filterFrequency, 0.020f); }},
        ResetCase{"FilterFreqDamagedIndex", RoutingDestination::FilterFreq,
                  [](ZoneRecord& z) { z.filterFrequencyIndex = 150; },
                  [](const ZoneRecord& z) { EXPECT_FLOAT_EQ(z.play.filterFrequency, 0.099f); }},
        ResetCase{"FilterQ", RoutingDestination::FilterQ,
                  [](ZoneRecord& z) { z.filterQIndex = 80; },
                  [](const ZoneRecord& z) { EXPECT_FLOAT_EQ(z.play.filterQ, 0.58f); }},
        ResetCase{"FilterQDamagedIndex", RoutingDestination::FilterQ,
                  [](ZoneRecord& z) { z.filterQIndex = -4; },
                  [](const ZoneRecord& z) { EXPECT_FLOAT_EQ(z.play.filterQ, 0.5f); }},
        ResetCase{"SelectTable", RoutingDestination::SelectTable, [](ZoneRecord&) {},
                  [](const ZoneRecord& z) { EXPECT_EQ(z.play.tableWriteSelect, 0); }}),
    [](const testing::TestParamInfo<ResetCase>& info) { return std::string(info.param.name); });

// Adds spare elements for building chains behind pattern_.firstElement. As members they live as
// long as the test body, so the links stay valid, and every test gets a new set.
class ZoneReset : public ZoneWorld {
protected:
  PatternElement second{}, third{}, beyond{};
};

TEST_F(ZoneReset, ParametersWithoutARuleLeaveTheZoneAlone) {
  for (RoutingDestination d :
       {RoutingDestination::ZoneReset, RoutingDestination::PatternParm1,
        RoutingDestination::PatternParm2, RoutingDestination::PatternParm3,
        RoutingDestination::PatternParm4, RoutingDestination::TableIndex,
        RoutingDestination::TableValue, RoutingDestination::WaveMix,
        RoutingDestination::TableLength, RoutingDestination::RgnSpOffset}) {
    ZoneRecord zone = StrayZone();
    ZoneRecord before;
    // Copied as raw bytes because memcmp also compares padding, which a plain assignment need not
    // carry over.
    std::memcpy(&before, &zone, sizeof zone);
    ResetZoneParameter(zone, d);
    EXPECT_EQ(std::memcmp(&zone, &before, sizeof zone), 0) << static_cast<int>(d);
  }
}

TEST_F(ZoneReset, EnvelopeSelectTakesTheEnvelopeOfTheIndex) {
  ZoneRecord zone = StrayZone();
  // Envelope indices count from 0, so 1 is the second of the two in the test world.
  zone.ampEnvelopeIndex = 1;
  ResetZoneParameter(zone, RoutingDestination::EnvelopeSelect);
  EXPECT_EQ(zone.ampEnvelope, &second_);

  zone.ampEnvelopeIndex = 2;  // no such Envelope: the zone keeps the one it has
  ResetZoneParameter(zone, RoutingDestination::EnvelopeSelect);
  EXPECT_EQ(zone.ampEnvelope, &second_);
  zone.ampEnvelopeIndex = -1;
  ResetZoneParameter(zone, RoutingDestination::EnvelopeSelect);
  EXPECT_EQ(zone.ampEnvelope, &second_);
}

// Elements whose current values differ from their settings; element n has settings 10 n + ...
void Scramble(PatternElement& e, int n) {
  // Current values get -1, which none of the settings below uses, so a field the reset misses is
  // easy to spot. The links and the last flag are not touched, and a chain can be scrambled again
  // without rebuilding it.
  e.offset = -1;
  e.offsetSetting = 10 * n;
  e.length = -1;
  e.lengthSetting = 10 * n + 1;
  e.repeats = -1;
  e.repeatsSetting = 10 * n + 2;
  e.pitch = -1.0f;
  e.pitchSetting = 1.5f;
  e.amplitude = -1.0f;
  e.amplitudeSetting = 0.25f;
  e.pan = -1.0f;
  e.panSetting = 0.75f;
  e.direction = -1;
  e.directionSetting = 1;
}

// Pass the same n as to Scramble. Only the three whole-number settings depend on n, so they are
// what shows that an element got its own settings and not a neighbour's.
void ExpectRestored(const PatternElement& e, int n) {
  EXPECT_EQ(e.offset, 10 * n);
  EXPECT_EQ(e.length, 10 * n + 1);
  EXPECT_EQ(e.repeats, 10 * n + 2);
  EXPECT_FLOAT_EQ(e.pitch, 1.5f);
  EXPECT_FLOAT_EQ(e.amplitude, 0.25f);
  EXPECT_FLOAT_EQ(e.pan, 0.75f);
  EXPECT_EQ(e.direction, 1);
}

TEST_F(ZoneReset, PatternParametersRestoreTheElementsUpToTheLast) {
  Scramble(pattern_.firstElement, 1);
  Scramble(second, 2);
  Scramble(third, 3);
  Scramble(beyond, 4);
  // The chain runs first, second, third, beyond. It has to end at the element marked last, even
  // though that one still has a next link.
  pattern_.firstElement.next = &second;
  second.next = &third;
  third.last = 1;
  third.next = &beyond;  // past the last element: never touched

  for (RoutingDestination d : {RoutingDestination::PatternSelect, RoutingDestination::PatternParm1,
                                RoutingDestination::PatternParm2, RoutingDestination::PatternParm3,
                                RoutingDestination::PatternParm4})
  for (int32_t mode : {kPlayModePattern, kPlayModePatternCrossfade}) {
    ZoneRecord zone = StrayZone();
    zone.play.pattern = &pattern_;
    zone.play.playMode = mode;
    // Any number but 0 would do here: it tells a cleared Pattern number from one left alone.
    zone.play.patternNumber = 7;
    ResetZoneParameter(zone, d);
    // Only "Pattern select" gives back the Pattern number too.
    EXPECT_EQ(zone.play.patternNumber, d == RoutingDestination::PatternSelect ? 0 : 7);
    ExpectRestored(pattern_.firstElement, 1);
    ExpectRestored(second, 2);
    ExpectRestored(third, 3);
    // Element 4 is scrambled once, before the loops, so a write in any of the ten rounds would
    // still show here.
    EXPECT_EQ(beyond.offset, -1);
    // The reset has just restored these elements, so without a new scramble the next round would
    // pass even if it did nothing.
    Scramble(pattern_.firstElement, 1);
    Scramble(second, 2);
    Scramble(third, 3);
  }
}

TEST_F(ZoneReset, PatternSelectOutsideThePatternModesOnlyClearsTheNumber) {
  Scramble(pattern_.firstElement, 1);
  // A one-element chain is enough, since play mode 0 must keep the reset from walking it at all.
  pattern_.firstElement.last = 1;
  ZoneRecord zone = StrayZone();
  zone.play.pattern = &pattern_;
  zone.play.playMode = 0;
  ResetZoneParameter(zone, RoutingDestination::PatternSelect);
  EXPECT_EQ(zone.play.patternNumber, 0);
  // Still scrambled: the number was cleared without a walk over the elements.
  EXPECT_EQ(pattern_.firstElement.offset, -1);

  zone.play.playMode = kPlayModePattern;  // a pattern mode without a Pattern
  zone.play.pattern = nullptr;
  zone.play.patternNumber = 5;
  // The mode alone must not start the walk; with a null Pattern there is no first element to read.
  ResetZoneParameter(zone, RoutingDestination::PatternSelect);
  EXPECT_EQ(zone.play.patternNumber, 0);
}

// A damaged chain without a last element that loops back: the walk still ends.
TEST_F(ZoneReset, AnEndlessChainStopsAfterTenElements) {
  Scramble(pattern_.firstElement, 1);
  Scramble(second, 2);
  pattern_.firstElement.next = &second;
  second.next = &pattern_.firstElement;
  ZoneRecord zone = StrayZone();
  zone.play.pattern = &pattern_;
  zone.play.playMode = kPlayModePattern;
  // Without a limit on the steps this call would never return. Going round the loop several times
  // does no harm, because restoring an element again gives the same values.
  ResetZoneParameter(zone, RoutingDestination::PatternSelect);
  ExpectRestored(pattern_.firstElement, 1);
  ExpectRestored(second, 2);
}

}  // namespace

namespace {

// A zone reset by control gives every play field its setting, leaves the Table select and the
// start copy, and in a pattern mode resets the zone's element chain (ten at most).
TEST_F(ZoneReset, AZoneResetReturnsTheRuntimeFieldsAndTheElements) {
  Scramble(pattern_.firstElement, 1);
  Scramble(second, 2);
  pattern_.firstElement.next = &second;
  second.next = &pattern_.firstElement;  // damaged: no last element, a loop
  ZoneRecord zone = StrayZone();
  zone.noControlSetting = 0;
  // ResetZoneRuntime leaves a zone alone while play.noControl is set, as the end of this test
  // shows, so the stray value has to go first.
  zone.play.noControl = 0;
  // Only the setting is given; play.playMode still holds stray bytes. The elements are restored
  // all the same, so the mode must be taken from the setting before the chain is considered.
  zone.playModeSetting = kPlayModePattern;
  // This reset finds the chain through patternElements. The zone's pattern pointer is null here,
  // unlike in the tests of ResetZoneParameter, which start from the Pattern.
  zone.play.patternElements = &pattern_.firstElement;
  zone.startUnits = 1;
  zone.startRemainder = 2;
  zone.lengthUnits = 0;
  zone.lengthRemainder = 500;
  zone.fuzzSetting = 127;
  zone.filterFrequencyIndex = 500;  // out of range: the last curve entry
  ResetZoneRuntime(zone, 0);
  // Start is 1 x 1024 + 2 = 1026, and with a length of 500 the end is 1526.
  EXPECT_EQ(zone.play.start, 1026);
  EXPECT_EQ(zone.play.absoluteStart, 1026);
  EXPECT_EQ(zone.play.playPosition, 1026);
  EXPECT_EQ(zone.play.end, 1526);
  EXPECT_EQ(zone.play.relativeStart, 0);
  // The single region rules do write startCopy; the whole reset must not, nor the Table select
  // below.
  EXPECT_EQ(zone.play.startCopy, kStray);
  EXPECT_EQ(zone.play.tableWriteSelect, kStray);
  // The scale differs from the single Fuzz rule: 127 gives 1.0 here, where setting / 16 would give
  // 7.9375.
  EXPECT_FLOAT_EQ(zone.play.fuzz, 1.0f);
  EXPECT_FLOAT_EQ(zone.play.erase, 1.0f);
  EXPECT_FLOAT_EQ(zone.play.filterFrequency, gFilterFreqCurve[99]);
  EXPECT_EQ(zone.play.patternNumber, 0);
  ExpectRestored(pattern_.firstElement, 1);
  ExpectRestored(second, 2);

  // Two separate reasons to do nothing: play.noControl is set, or the second argument is 5 instead
  // of 0. The flag is cleared before the second call so that only the argument can be the cause.
  ZoneRecord untouched = StrayZone();
  untouched.play.noControl = 1;
  ResetZoneRuntime(untouched, 0);
  EXPECT_EQ(untouched.play.start, kStray);
  untouched.play.noControl = 0;
  ResetZoneRuntime(untouched, 5);
  EXPECT_EQ(untouched.play.start, kStray);
}

}  // namespace
