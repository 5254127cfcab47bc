// Control of single voices: the newest voice of a key on the layer, the destinations each voice
// type takes, the rules on a voice's own copy, and notes through the real dispatcher.
#include <gtest/gtest.h>

#include "data/libraries/EditorSelection.h"
#include "engine/control/VoiceControl.h"
#include "engine/memory/AudioMemory.h"
#include "tests/engine/control/ControlScene.h"

namespace {

using D = RoutingDestination;
using VoiceControl = ControlScene;

// ApplyControlToVoices takes its destination bits as a signed integer, so the conversion from the
// unsigned bits is spelled out in this one place.
constexpr int32_t Mask(uint32_t bits) { return static_cast<int32_t>(bits); }

// Two voices are newer than the expected one, and each is passed over for its own reason: one
// plays on another layer, the other is out of control. The value 40 becomes a fuzz of 40 / 4 = 10,
// written both to the live field and to the voice's zone copy.
TEST_F(VoiceControl, OnlyTheNewestVoiceOfTheKeyOnTheLayerChanges) {
  Map(0, 60, 60, 0);
  Map(1, 60, 60, 1);  // a second layer on the same channel
  Voice* older = Start(0, 60, 0, 1);
  Voice* newer = Start(0, 60, 0, 2);
  Voice* otherKey = Start(0, 61, 0, 3);
  Voice* otherLayer = Start(1, 60, 1, 4);  // newer still, but of layer 1
  Voice* newestNoControl = Start(0, 60, 0, 5);
  newestNoControl->ZoneCopy.noControl = 1;  // neither counted nor changed
  for (Voice* v : {older, newer, otherKey, otherLayer, newestNoControl}) v->Fuzz = 0.0f;
  ApplyControlToVoices(Mask(Bit(D::Fuzz)), 0, 60, 40);
  EXPECT_FLOAT_EQ(newer->Fuzz, 10.0f);
  EXPECT_FLOAT_EQ(newer->ZoneCopy.fuzz, 10.0f);
  EXPECT_FLOAT_EQ(older->Fuzz, 0.0f);
  EXPECT_FLOAT_EQ(otherKey->Fuzz, 0.0f);
  EXPECT_FLOAT_EQ(otherLayer->Fuzz, 0.0f);
  EXPECT_FLOAT_EQ(newestNoControl->Fuzz, 0.0f);
  EXPECT_FLOAT_EQ(scene[0].play.fuzz, 0.0f);  // the zone stays
}

// A destination that a type does not take must leave the voice alone and must not be shown as
// active either.
TEST_F(VoiceControl, EachVoiceTypeTakesItsOwnDestinations) {
  struct Case {
    int32_t type;
    D bit;
    bool takes;
  };
  const Case cases[] = {
      {kZonePlay, D::OutputLevel, true},   {kZonePlay, D::InputLevel, false},
      {kZoneRec, D::InputLevel, true},     {kZoneRec, D::Tuning, false},
      {kZoneDynL, D::RgnSpOffset, true},   {kZoneDynL, D::OutputLevel, false},
      {kZoneLoad, D::RgnSpOffset, false},  {kZonePlay, D::ZoneReset, false},
      {kZonePlay, D::EnvelopeSelect, false},
  };
  Map(0, 60, 60, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.bit));
    ClearVoices();
    // The activity block outlives a case. Without this reset, the Output level mark left by the
    // first case would still be set when the DynL voice refuses the same destination.
    activity = PresetActivityBlock{};
    Voice* v = Start(0);
    v->ZoneCopy.type = c.type;
    v->ZoneCopy.start = 1000;
    // The starting values differ from what a control value of 127 gives, so a destination that is
    // taken always shows as a change: a level of 0.5, for instance, would become 1.
    v->ZoneCopy.length = 2000;
    v->ZoneCopy.level = 0.5f;
    v->InputLevel = 0.5f;
    v->Speed = v->PitchRatio = 1.0f;
    v->Position = 1500;
    const Voice before = *v;
    ApplyControlToVoices(Mask(Bit(c.bit)), 0, 60, 127);
    const bool changed = v->ZoneCopy.level != before.ZoneCopy.level ||
                         v->InputLevel != before.InputLevel || v->Speed != before.Speed ||
                         v->ZoneCopy.startOffset != before.ZoneCopy.startOffset;
    EXPECT_EQ(changed, c.takes);
    EXPECT_EQ(Active(0, c.bit), c.takes ? 1 : 0);
  }
}

TEST_F(VoiceControl, RulesOnTheVoicesOwnCopy) {
  Map(0, 60, 60, 0);
  ZoneRecord& z = scene[0];
  Voice* v = Start(0);
  v->ZoneCopy.baseLength = 2000;
  v->ZoneCopy.start = 1000;
  v->ZoneCopy.level = v->ZoneCopy.levelPrevious = 0.25f;
  const int32_t zoneLength = z.play.length;
  ApplyControlToVoices(Mask(Bit(D::RegionLength) | Bit(D::OutputLevel)), 0, 60, 63);
  // The value 63 gives (1 + 63) x 2000 / 64 = 2000 frames, and the end follows as 1000 + 2000.
  EXPECT_EQ(v->ZoneCopy.length, 64 * 2000 / 64);
  EXPECT_EQ(v->ZoneCopy.end, 3000);
  EXPECT_FLOAT_EQ(v->ZoneCopy.levelPrevious, 0.25f);  // the renderer glides from here
  EXPECT_FLOAT_EQ(v->ZoneCopy.level, 63.0f / 127.0f);
  EXPECT_EQ(z.play.length, zoneLength);

  // "Ignore" writes activity and nothing else; "Dynamic" lengths are skipped too.
  z.levelTable = -2;
  // The Table choices are changed on the zone after the voice has started, and the voice obeys
  // them: it looks them up in its zone rather than in its own copy.
  z.lengthTable = -1;
  activity = PresetActivityBlock{};
  // If the rules still ran, 127 would give a level of 1 and a length of 128 x 2000 / 64 = 4000.
  // The values of the previous call must stand instead.
  ApplyControlToVoices(Mask(Bit(D::RegionLength) | Bit(D::OutputLevel)), 0, 60, 127);
  EXPECT_FLOAT_EQ(v->ZoneCopy.level, 63.0f / 127.0f);
  EXPECT_EQ(v->ZoneCopy.length, 2000);
  EXPECT_EQ(Active(0, D::OutputLevel), 1);
  EXPECT_EQ(LastValue(0, D::RegionLength), 127);
}

TEST_F(VoiceControl, ARecordingVoiceStaysInsideTheBuffer) {
  Map(0, 60, 60, 0);
  Voice* v = Start(0);
  VoiceZoneCopy& p = v->ZoneCopy;
  p.type = kZoneRec;
  p.start = gSampleFrames - 100;
  // With 127 the rule asks for 128 x 6400 / 64 = 12800 frames, while only 100 are left after the
  // start. The checks pin the bounds and the agreement of end with start and length, not the exact
  // place.
  p.baseLength = 6400;
  p.length = 50;
  ApplyControlToVoices(Mask(Bit(D::RegionLength)), 0, 60, 127);
  EXPECT_GE(p.start, 0);
  EXPECT_LE(int64_t{p.start} + p.length, gSampleFrames);
  EXPECT_EQ(p.end, p.start + p.length);
}

TEST_F(VoiceControl, TableWritesGoToTheSelectedTableOnly) {
  Map(0, 60, 60, 0);
  Voice* v = Start(0);
  gEditedTable = 1;
  // All three destinations arrive in one call with the value 1. The selection has to take effect
  // before the value is written, or the value would land in a Table chosen earlier.
  ApplyControlToVoices(Mask(Bit(D::SelectTable) | Bit(D::TableIndex) | Bit(D::TableValue)), 0,
                       60, 1);
  EXPECT_EQ(v->ZoneCopy.tableWriteSelect, 1);
  EXPECT_EQ(gRequestedTable.load(), 1);
  // Index 4 x 1 = 4 over a Table of 128: entry 4 x 128 / 512 = 1.
  EXPECT_FLOAT_EQ(tableValues[1][1], 1.0f);
  EXPECT_EQ(gTableValuesChanged.load(), 1);
  ApplyControlToVoices(Mask(Bit(D::TableLength)), 0, 60, 9);
  // The length is the control value plus one, so 9 gives 10 and a Table can't become empty.
  EXPECT_EQ(tables[1].length, 10);
  EXPECT_FLOAT_EQ(tableValues[1][2], 10.0f);  // the length alone leaves values alone
  // A selection outside the library must not fall back to another Table, so both lengths are
  // checked; the value 20 would have made one of them 21.
  v->ZoneCopy.tableWriteSelect = 5;  // no such Table
  ApplyControlToVoices(Mask(Bit(D::TableLength)), 0, 60, 20);
  EXPECT_EQ(tables[0].length, 64);
  EXPECT_EQ(tables[1].length, 10);
}

}  // namespace
