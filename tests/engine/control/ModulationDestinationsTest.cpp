// What a modulation slot writes into its voice when it steps: one row per destination with
// values worked out by hand, the zone types each applies to, "Ignore", activity, the jumps, and
// the bounds that keep indexes and regions inside what they index.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/records/ZoneDefaults.h"
#include "data/setup/PreferenceSettings.h"
#include "engine/control/ModulationSlots.h"
#include "engine/memory/AudioMemory.h"
#include "engine/render/Crossfade.h"
#include "engine/voices/VoicePool.h"
#include "tests/engine/control/ModulationScene.h"

namespace {

using D = RoutingDestination;

// Checks modulation one destination at a time, each case being a Row that Run turns into a single
// played note. Run resets zone 0 and Controller 0, lets the row's zone function change the zone,
// starts the note, lets the voice function change the voice, and makes one update. The
// expectations then read the voice, the Tables or the activity block. Zone changes must come
// before the note, since the voice works on its own copy of the zone, and voice changes after it.
// Tables and Patterns are not reset between runs, so what one run writes there is still there for
// the next.
struct Row {
  const char* what;
  D destination;
  float y;  // the value the slot reaches
  // Kept apart from y because the amount is not a plain factor everywhere: output level 127 with
  // 0.5 gives half level, but resonance 10.75 with 0.5 gives 10.5 and not 5.375.
  float a;  // its amount
  // This and the voice function may be null, which leaves the values Run sets.
  std::function<void(ZoneRecord&)> zone;
  std::function<void(Voice&)> voice;
  // Run does not call this. The row loop calls it without a null check, so each row of that table
  // needs one, while tests that look at the voice themselves pass null.
  std::function<void(const Voice&)> expect;
};

struct ModulationDestinations : ModulationScene {
  // Plays zone 0 with Controller 0 routed to `row.destination`, its Table a single value y, and
  // runs one update.
  Voice* Run(const Row& row) {
    // Many runs share one fixture, so voices, the playing count and the activity block start
    // afresh here. Otherwise an earlier row's activity could pass for this one's.
    ClearVoices();
    gPlayingVoiceCount.store(0);
    activity = PresetActivityBlock{};
    singleValues[0] = row.y;
    single.values = singleValues;
    // With a single entry, whichever step the slot takes reads y, so a row need not know where the
    // Controller starts.
    single.length = 1;
    ControllerRecord& c = Modulator(0, 1.0f, &single);
    c.amountInputNumber = 1;  // an input that is not there: the amount stays as set
    c.amount = row.a;
    // Route replaces the whole mask of this Controller on layer 0, so the destination of the
    // previous run is gone. Routes of other Controllers stay, which the Table index test uses.
    Route(0, 0, RoutingBit(row.destination));
    ZoneRecord& z = scene[0];
    // Refilling the zone undoes what the previous row's zone function changed, such as its play
    // mode or type.
    FillNewZoneValues(z, 0);
    z.play.id = 200;
    z.play.noControl = 0;
    z.play.pattern = &patterns[0];
    z.play.start = z.play.absoluteStart = 1000;
    // Chosen so that positions come out whole: an amount of 0.5 on 1270 frames is 635, and one
    // step of 127 over the range of 12700 is 100 frames.
    z.play.length = z.play.baseLength = 1270;
    z.play.end = 2270;
    z.play.range = 12700;
    // No real start is -1, so a start found here after the update shows that the update wrote it.
    z.play.previousStart = -1;
    if (row.zone) row.zone(z);
    Voice* v = Note(0);
    EXPECT_NE(v, nullptr);
    if (!v) return nullptr;
    // Frame 1500 lies inside the region 1000 to 2270 but away from its start, so a jump is
    // visible. After one, 1500 and the fraction 0.25 should turn up as the fade position and fade
    // fraction.
    v->Position = 1500;
    v->Fraction = 0.25f;
    // A negative factor means that no crossfade is running. A row that wants a jump to be refused
    // sets 0.5 in its voice function.
    v->FadeFactor = -1.0f;
    v->RecordGain = 0.75f;
    // Equal values make Speed divided by PitchRatio the tuning factor alone, and a Speed still at
    // 1.5 shows that tuning did nothing.
    v->Speed = v->PitchRatio = 1.5f;
    // Runs after the settings above so that a row can override them.
    if (row.voice) row.voice(*v);
    Update(v);
    return v;
  }

  float singleValues[kTableValueCount] = {};
  TableRecord single{};
};

void PlayMode(ZoneRecord& z, int32_t mode) { z.play.playMode = mode; }

// A null voice or a failed expectation ends neither the loop nor the test, so one run reports all
// failing rows.
TEST_F(ModulationDestinations, EachDestinationWritesItsRule) {
  gPitchControlDivisor = 64.0f;  // a range of 12 semitones
  const Row rows[] = {
      {"output level at 127 with amount 0.5", D::OutputLevel, 127, 0.5f, nullptr, nullptr,
       [](const Voice& v) {
         EXPECT_FLOAT_EQ(v.ZoneCopy.level, 0.5f);
         // The level from before the update is kept next to the new one.
         EXPECT_FLOAT_EQ(v.ZoneCopy.levelPrevious, 1.0f);
       }},
      {"output level between two entries", D::OutputLevel, 63.5f, 1, nullptr, nullptr,
       [](const Voice& v) { EXPECT_FLOAT_EQ(v.ZoneCopy.level, 0.5f); }},
      {"output level at 128 reads entry 127", D::OutputLevel, 128, 1, nullptr, nullptr,
       [](const Voice& v) { EXPECT_FLOAT_EQ(v.ZoneCopy.level, 1.0f); }},
      {"panning 0", D::Panning, 0, 1, nullptr, nullptr,
       [](const Voice& v) {
         EXPECT_FLOAT_EQ(v.ZoneCopy.panLeft, 1.0f);
         EXPECT_FLOAT_EQ(v.ZoneCopy.panRight, 0.0f);
       }},
      {"panning 64", D::Panning, 64, 1, nullptr, nullptr,
       [](const Voice& v) {
         // Panning works as a balance: at the centre, 64, both sides are at full level, and moving
         // away from it lowers just one side.
         EXPECT_FLOAT_EQ(v.ZoneCopy.panLeft, 1.0f);
         EXPECT_FLOAT_EQ(v.ZoneCopy.panRight, 1.0f);
       }},
      {"panning 127", D::Panning, 127, 1, nullptr, nullptr,
       [](const Voice& v) {
         EXPECT_FLOAT_EQ(v.ZoneCopy.panLeft, 0.0f);
         EXPECT_FLOAT_EQ(v.ZoneCopy.panRight, 1.0f);
       }},
      {"tuning 0", D::Tuning, 0, 1, nullptr, nullptr,
       [](const Voice& v) { EXPECT_FLOAT_EQ(v.Speed / v.PitchRatio, 0.5f); }},
      {"tuning 64", D::Tuning, 64, 1, nullptr, nullptr,
       [](const Voice& v) { EXPECT_FLOAT_EQ(v.Speed / v.PitchRatio, 1.0f); }},
      {"tuning 65", D::Tuning, 65, 1, nullptr, nullptr,
       [](const Voice& v) { EXPECT_FLOAT_EQ(v.Speed / v.PitchRatio, std::exp2(1.0f / 32.0f)); }},
      {"tuning 127", D::Tuning, 127, 1, nullptr, nullptr,
       [](const Voice& v) { EXPECT_FLOAT_EQ(v.Speed / v.PitchRatio, 2.0f); }},
      {"tuning on Ignore", D::Tuning, 127, 1, nullptr,
       [](Voice& v) { v.ZoneCopy.tuningCurve = nullptr; },
       [](const Voice& v) { EXPECT_FLOAT_EQ(v.Speed, 1.5f); }},
      {"scrub forward", D::Scrub, 127, 1, [](ZoneRecord& z) { PlayMode(z, 7); }, nullptr,
       [](const Voice& v) {
         // The distance from the centre 64 in eighths: (127 - 64) / 8 = 7.875.
         EXPECT_FLOAT_EQ(v.ScrubSpeed, 7.875f);
         EXPECT_EQ(v.Direction, 0);
       }},
      {"scrub backward", D::Scrub, 0, 1, [](ZoneRecord& z) { PlayMode(z, 7); }, nullptr,
       [](const Voice& v) {
         // The same rule gives 64 / 8 = 8 on this side, so the two ends differ slightly. The speed
         // stays positive and the sign goes into Direction.
         EXPECT_FLOAT_EQ(v.ScrubSpeed, 8.0f);
         EXPECT_EQ(v.Direction, 1);
       }},
      {"scrub outside mode 7", D::Scrub, 0, 1, nullptr, [](Voice& v) { v.ScrubSpeed = 3; },
       [](const Voice& v) { EXPECT_FLOAT_EQ(v.ScrubSpeed, 3.0f); }},
      {"direction in mode 2", D::PlayDirection, 100, 1, [](ZoneRecord& z) { PlayMode(z, 2); },
       nullptr,
       [](const Voice& v) {
         EXPECT_EQ(v.Direction, 1);
         // The fade keeps the old direction and the old position, 1500, so the outgoing sound runs
         // on as it was while the voice turns round.
         EXPECT_EQ(v.FadeDirection, 0);
         EXPECT_EQ(v.ZoneCopy.direction, 1);
         EXPECT_EQ(v.FadePosition, 1500);
         EXPECT_FLOAT_EQ(v.FadeFactor, gCrossfadeStart);
       }},
      {"direction outside mode 2", D::PlayDirection, 100, 1, nullptr, nullptr,
       [](const Voice& v) { EXPECT_EQ(v.Direction, 0); }},
      {"spiralness", D::Spiralness, 10, 1, nullptr, nullptr,
       [](const Voice& v) { EXPECT_EQ(v.Spiral, 20); }},
      {"resonance", D::Resonance, 10.75f, 0.5f, nullptr, nullptr,
       [](const Voice& v) { EXPECT_FLOAT_EQ(v.Resonance, 10.5f); }},
      {"reso. depth", D::ResoDepth, 32, 1, nullptr, nullptr,
       [](const Voice& v) { EXPECT_FLOAT_EQ(v.Depth, -0.5f); }},
      {"fuzz", D::Fuzz, 126, 1, nullptr, nullptr,
       [](const Voice& v) { EXPECT_FLOAT_EQ(v.Fuzz, 1.0f); }},
      {"wave mix", D::WaveMix, 127, 1, nullptr, nullptr,
       [](const Voice& v) { EXPECT_FLOAT_EQ(v.WaveEnvelope.Level, 1.0f); }},
      {"filter frequency", D::FilterFreq, 127, 1, nullptr, nullptr,
       [](const Voice& v) { EXPECT_FLOAT_EQ(v.ZoneCopy.filterFrequency, 0.339f); }},
      {"filter Q", D::FilterQ, 127, 1, nullptr, nullptr,
       [](const Voice& v) { EXPECT_FLOAT_EQ(v.ZoneCopy.filterQ, 0.998f); }},
      {"pattern select in mode 4", D::PatternSelect, 1, 1,
       [](ZoneRecord& z) { PlayMode(z, kPlayModePattern); }, nullptr,
       [this](const Voice& v) {
         // Pattern numbers count from one, so number 1 is patterns[0], whose first element SetUp
         // made 100 frames long.
         EXPECT_EQ(v.ZoneCopy.patternNumber, 1);
         EXPECT_EQ(v.ControlledPattern, 1);
         EXPECT_EQ(v.ZoneCopy.pattern, &patterns[0]);
         EXPECT_EQ(v.CurrentElement.length, 100);
       }},
      {"pattern select at the count picks the last", D::PatternSelect, 5, 1,
       [](ZoneRecord& z) { PlayMode(z, kPlayModePattern); }, nullptr,
       [this](const Voice& v) {
         // 5 is limited to the Pattern count, 2, which names patterns[1].
         EXPECT_EQ(v.ZoneCopy.patternNumber, 2);
         EXPECT_EQ(v.ZoneCopy.pattern, &patterns[1]);
       }},
      {"pattern select 0 leaves the pattern", D::PatternSelect, 0, 1,
       [](ZoneRecord& z) { PlayMode(z, kPlayModePattern); }, nullptr,
       [this](const Voice& v) {
         // Number 0 selects nothing, and the pattern the zone came with stays in place.
         EXPECT_EQ(v.ZoneCopy.patternNumber, 0);
         EXPECT_EQ(v.ZoneCopy.pattern, &patterns[0]);
       }},
      {"pattern select below 0 is 0", D::PatternSelect, 5, -1,
       [](ZoneRecord& z) { PlayMode(z, kPlayModePattern); }, nullptr,
       [this](const Voice& v) {
         // 5 times an amount of -1 is -5, which is raised to 0 and then acts like the row before.
         EXPECT_EQ(v.ZoneCopy.patternNumber, 0);
         EXPECT_EQ(v.ZoneCopy.pattern, &patterns[0]);
       }},
      {"select table beyond the count picks the last", D::SelectTable, 5, 1, nullptr, nullptr,
       [](const Voice& v) { EXPECT_EQ(v.ZoneCopy.tableWriteSelect, 1); }},
      {"table value", D::TableValue, 42, 1, nullptr, nullptr,
       [this](const Voice& v) {
         EXPECT_FLOAT_EQ(v.ZoneCopy.tableWriteValue, 42.0f);
         // No index is routed, so the value goes to entry 0 of Table 0.
         EXPECT_FLOAT_EQ(tableValues[0][0], 42.0f);
         EXPECT_EQ(gTableValuesChanged.load(), 1);
       }},
      {"table length", D::TableLength, 20, 1, nullptr, nullptr,
       [this](const Voice& v) {
         // The length is the value plus one, so 20 gives 21 entries. The next two rows reach the
         // limits the same way: -1 gives 0, raised to 1, and 599 gives 600, cut to 512.
         EXPECT_EQ(v.ZoneCopy.tableWriteLength, 21);
         EXPECT_EQ(tables[0].length, 21);
       }},
      {"table length 0 becomes 1", D::TableLength, -1, 1, nullptr, nullptr,
       [this](const Voice&) { EXPECT_EQ(tables[0].length, 1); }},
      {"table length 600 becomes 512", D::TableLength, 599, 1, nullptr, nullptr,
       [this](const Voice&) { EXPECT_EQ(tables[0].length, 512); }},
      {"input level on a Rec. zone", D::InputLevel, 127, 0.5f,
       [](ZoneRecord& z) { z.play.type = kZoneRec; }, nullptr,
       [](const Voice& v) { EXPECT_FLOAT_EQ(v.InputLevel, 0.5f); }},
      {"rec erase", D::RecErase, 27, 1, [](ZoneRecord& z) { z.play.type = kZoneRec; }, nullptr,
       [](const Voice& v) {
         // The value counts down from full gain: 127 - 27 = 100, over 127.
         EXPECT_FLOAT_EQ(v.RecordGain, 100.0f / 127.0f);
         // Both previous gains take the 0.75 that Run put into RecordGain.
         EXPECT_FLOAT_EQ(v.PrevRecordGain, 0.75f);
         EXPECT_FLOAT_EQ(v.PrevMonitorGain, 0.75f);
       }},
      {"rec threshold", D::RecThreshold, 100, 1, [](ZoneRecord& z) { z.play.type = kZoneRec; },
       nullptr, [](const Voice& v) { EXPECT_EQ(v.GateOnLevel, 100); }},
      {"region length", D::RegionLength, 63, 1,
       [](ZoneRecord& z) { z.play.baseLength = 6400; }, nullptr,
       [](const Voice& v) {
         // The value 63 leaves the whole base length of 6400 here, and the end follows as 1000 +
         // 6400.
         EXPECT_EQ(v.ZoneCopy.length, 6400);
         EXPECT_EQ(v.ZoneCopy.end, 7400);
         EXPECT_EQ(v.Position, 1500);  // no jump
       }},
      {"rel. rgn start", D::RelRegionStart, 64, 1,
       [](ZoneRecord& z) { z.play.range = 16384; }, nullptr,
       [](const Voice& v) {
         // The offset of 64 is added to the absolute start of 1000. The end moves along with the
         // start, so the length stays 1270.
         EXPECT_EQ(v.ZoneCopy.start, 1064);
         EXPECT_EQ(v.ZoneCopy.relativeStart, 64);
         EXPECT_EQ(v.ZoneCopy.end, 1064 + 1270);
         EXPECT_EQ(v.ControlledStart, 1064);
         EXPECT_EQ(v.Position, 1064);
         EXPECT_EQ(v.FadePosition, 1500);
       }},
      {"abs. rgn start crossfades there", D::AbsRegionStart, 10, 1, nullptr, nullptr,
       [](const Voice& v) {
         // 10 of 127 steps over a range of 12700 is 1000. That is also where the zone already
         // started, so the proof of the jump is in previousStart and the positions below.
         EXPECT_EQ(v.ZoneCopy.start, 1000);
         EXPECT_EQ(v.ZoneCopy.absoluteStart, 1000);
         EXPECT_EQ(v.ZoneCopy.previousStart, 1000);
         EXPECT_EQ(v.Position, 1000);
         EXPECT_EQ(v.FadePosition, 1500);
         EXPECT_FLOAT_EQ(v.FadeFraction, 0.25f);
         EXPECT_FLOAT_EQ(v.Fraction, 0.0f);
         EXPECT_FLOAT_EQ(v.FadeFactor, gCrossfadeStart);
       }},
      {"abs. rgn start adds the start copy", D::AbsRegionStart, 10, 1, nullptr,
       [](Voice& v) { v.ZoneCopy.startCopy = 500; },
       [](const Voice& v) {
         // 1000 from the controller plus the start copy of 500.
         EXPECT_EQ(v.ZoneCopy.absoluteStart, 1500);
         EXPECT_EQ(v.ZoneCopy.previousStart, 1500);
       }},
      {"a jump in mode 6 crossfades", D::AbsRegionStart, 10, 1,
       [](ZoneRecord& z) { PlayMode(z, 6); }, nullptr,
       [](const Voice& v) {
         EXPECT_EQ(v.Position, 1000);
         EXPECT_FLOAT_EQ(v.FadeFactor, gCrossfadeStart);
       }},
      {"a jump during a crossfade is dropped", D::AbsRegionStart, 10, 1, nullptr,
       [](Voice& v) { v.FadeFactor = 0.5f; },
       [](const Voice& v) {
         EXPECT_EQ(v.ZoneCopy.start, 1000);
         // The start is 1000 with or without the jump, so the unmoved position is what shows that
         // the jump was dropped.
         EXPECT_EQ(v.Position, 1500);
       }},
      {"a region shorter than a buffer jumps straight", D::AbsRegionStart, 10, 1,
       [](ZoneRecord& z) { z.play.length = 32; }, [](Voice& v) { v.Direction = 1; },
       [](const Voice& v) {
         // 32 frames are fewer than the 64 of a buffer, so the position changes at once. The fade
         // factor stays negative, and the direction set to 1 above returns to 0.
         EXPECT_EQ(v.Position, 1000);
         EXPECT_EQ(v.Direction, 0);
         EXPECT_LT(v.FadeFactor, 0.0f);
       }},
      {"rgn. sp offset", D::RgnSpOffset, 127, 0.5f, nullptr, nullptr,
       [](const Voice& v) {
         // Start 1000 plus 0.5 * 1270 = 635.
         EXPECT_EQ(v.ZoneCopy.startOffset, 1635);
         EXPECT_EQ(v.Position, 1635);
         EXPECT_FLOAT_EQ(v.FadeFactor, gCrossfadeStart);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const Voice* v = Run(row);
    if (v) row.expect(*v);
  }
}

TEST_F(ModulationDestinations, JumpsInTheNonCrossfadingModesFindAFrame) {
  // The search for a frame compares sample values, so the Sample Buffer is given a signal first.
  FillRamp();
  for (int32_t mode : {3, 4, 8, 9}) {
    SCOPED_TRACE(mode);
    const Voice* v = Run({"", D::AbsRegionStart, 10, 1,
                          [mode](ZoneRecord& z) { PlayMode(z, mode); }, nullptr, nullptr});
    ASSERT_NE(v, nullptr);
    EXPECT_GE(v->Position, 1000);  // near the new start, within two buffers
    // 64 is the buffer size the scene starts the engine with.
    EXPECT_LT(v->Position, 1000 + 2 * 64);
    // Still the -1 from Run: these modes move without starting a crossfade.
    EXPECT_LT(v->FadeFactor, 0.0f);
  }
}

TEST_F(ModulationDestinations, EachZoneTypeStepsOnlyItsSlotsAndActivityLandsUnderTheBit) {
  struct Case {
    int32_t type;
    D destination;
    bool steps;
  };
  const Case cases[] = {
      {kZoneRec, D::RecFeedback, true},  {kZonePlay, D::RecFeedback, false},
      {kZonePlay, D::ResoDepth, true},   {kZoneRec, D::ResoDepth, false},
      {kZoneRec, D::OutputLevel, true},  {kZoneRec, D::SelectTable, true},
      {kZoneRec, D::Tuning, false},      {kZonePlay, D::WaveMix, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int32_t>(c.destination));
    const int32_t type = c.type;
    const Voice* v = Run({"", c.destination, 77, 1, [type](ZoneRecord& z) { z.play.type = type; },
                          nullptr, nullptr});
    ASSERT_NE(v, nullptr);
    // This search has no end check, so a case may name only destinations that have a slot. Zone
    // reset and envelope select have none.
    int32_t slot = 0;
    while (kSlotDestination[slot] != c.destination) ++slot;
    // A fresh slot with start phase 0 begins at phase 1, due to step. Stepping brings it to 0, so
    // a phase still at 1 means the slot was passed over for this zone type.
    EXPECT_FLOAT_EQ(v->Slots[slot].controller.phase, c.steps ? 0.0f : 1.0f);
    EXPECT_EQ(Active(0, c.destination), c.steps ? 1 : 0);
    EXPECT_EQ(LastValue(0, c.destination), c.steps ? 77 : 0);
  }
}

TEST_F(ModulationDestinations, TableWritesStayInsideTheLibrary) {
  // An index four times 127 with amount 2 lands on entry 511 of a 512-entry Table, not past it.
  tables[0].length = 512;
  // Controller 1 supplies the index while Run sets up Controller 0 for the value. Run leaves
  // Controller 1 and its route alone, so the index applies to the later runs of this test too.
  ControllerRecord& index = Modulator(1, 1.0f, &stepping);
  index.amountInputNumber = 1;
  index.amount = 2.0f;
  // Cut to one entry, the shared stepping Table gives 127 at whichever step is read. Four times
  // 127 times 2 is 1016, far beyond entry 511.
  stepping.length = 1;
  steppingValues[0] = 127;
  Route(0, 1, Bit(D::TableIndex));
  Run({"", D::TableValue, 42, 1, nullptr, nullptr, nullptr});
  EXPECT_FLOAT_EQ(tableValues[0][511], 42.0f);
  // The values of both Tables lie back to back in one array, so a write just past the first Table
  // would land here in place of the 10 from SetUp.
  EXPECT_FLOAT_EQ(tableValues[1][0], 10.0f);

  // A stored selection outside the library, or no Table at all: nothing is written.
  for (int32_t select : {-1, 2}) {
    // The voice function sets the selection after the note has started, so the update meets it as
    // stored. With two Tables, -1 and 2 are the nearest values outside.
    Run({"", D::TableValue, 33, 1, nullptr, [select](Voice& v) { v.ZoneCopy.tableWriteSelect = select; },
         nullptr});
    for (int32_t t = 0; t < 2; ++t) EXPECT_NE(tableValues[t][0], 33.0f) << select;
  }
  gTableCount = 0;
  const Voice* v = Run({"", D::SelectTable, 1, 1, nullptr,
                        [](Voice& w) { w.ZoneCopy.tableWriteSelect = 0; }, nullptr});
  // With a count of 0 there is no last Table to fall back on, so the selection keeps its old
  // value.
  EXPECT_EQ(v->ZoneCopy.tableWriteSelect, 0);
  Run({"", D::TableLength, 5, 1, nullptr, nullptr, nullptr});
  // Still the length set at the top of this test, since Run does not restore Tables.
  EXPECT_EQ(tables[0].length, 512);
}

TEST_F(ModulationDestinations, PatternMapsReadAtMostTheirLastValue) {
  PatternControllerMap& map = patterns[0].controllerMaps[1];
  // A line of slope 2 makes results easy to trace: entry 10 holds 20 and entry 127 holds 254.
  for (int32_t i = 0; i < kPatternMapValueCount; ++i) map.values[i] = 2.0f * static_cast<float>(i);
  float target = -1.0f;
  map.target = &target;
  map.targetIsFloat = 1;
  const auto pattern = [](ZoneRecord& z) { PlayMode(z, kPlayModePattern); };
  Run({"", D::PatternParm2, 10.5f, 0.5f, pattern, nullptr, nullptr});
  // Entry 10.5 lies between 20 and 22, giving 21, and half of that is 10.5. Dropping the fraction
  // would give 10.
  EXPECT_FLOAT_EQ(target, 10.5f);
  Run({"", D::PatternParm2, 128, 1, pattern, nullptr, nullptr});
  // 128 is past the end of the map, so the last value, 254, is read.
  EXPECT_FLOAT_EQ(target, 254.0f);
  // The map holds nothing below 0, so -1 can remain only if the target is not written.
  target = -1.0f;
  Run({"", D::PatternParm2, 10, 1, nullptr, nullptr, nullptr});  // mode 0: no pattern parameter
  EXPECT_FLOAT_EQ(target, -1.0f);
}

TEST_F(ModulationDestinations, ARecordingRegionStaysInsideTheSampleBuffer) {
  const int32_t frames = gSampleFrames;
  // Range, base length and start copy are made too large on purpose: at 127 the absolute start
  // alone would be twice the buffer, so the region fits only if it is limited.
  const auto rec = [frames](ZoneRecord& z) {
    z.play.type = kZoneRec;
    z.play.range = frames * 2;
    z.play.start = z.play.absoluteStart = frames - 2000;
    z.play.length = 1000;
    z.play.baseLength = frames;
  };
  for (D d : {D::AbsRegionStart, D::RelRegionStart, D::RegionLength}) {
    SCOPED_TRACE(static_cast<int32_t>(d));
    const Voice* v = Run({"", d, 127, 1, rec, [](Voice& w) { w.ZoneCopy.startCopy = 1500; }, nullptr});
    ASSERT_NE(v, nullptr);
    const VoiceZoneCopy& p = v->ZoneCopy;
    EXPECT_GE(p.start, 0);
    // Summed in 64 bits, so a start and length that are far too large fail the check instead of
    // overflowing past it.
    EXPECT_LE(int64_t{p.start} + p.length, frames);
    // Limiting the start or the length must carry the end along with it.
    EXPECT_EQ(p.end, p.start + p.length);
    EXPECT_LT(v->Position, frames);
  }
}

}  // namespace
