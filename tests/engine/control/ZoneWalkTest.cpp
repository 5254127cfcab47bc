// The zone walk of control: which zones of a layer are treated and how often, activity, the
// order of the destinations, "Dynamic" lengths, pitch bend at its extremes.
#include <gtest/gtest.h>

#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "engine/control/ZoneControl.h"
#include "tests/engine/control/ControlScene.h"

namespace {

using D = RoutingDestination;
using ZoneWalk = ControlScene;

constexpr int32_t Mask(uint32_t bits) { return static_cast<int32_t>(bits); }

// A voice follows "Output level" by gliding from the level it had: after one treatment its
// previous level is the old one, after a second one both are the new level.
Voice* LevelVoice(ControlScene& s, int32_t zone) {
  Voice* v = s.Start(zone);
  v->ZoneCopy.level = v->ZoneCopy.levelPrevious = 0.25f;
  return v;
}

TEST_F(ZoneWalk, ARunOfKeysIsTreatedOnceAndAReturningZoneAgain) {
  struct Case {
    const char* what;
    int32_t zones[12];  // zone of keys 0..11; -1 none
    int32_t treatments;
  };
  const Case cases[] = {
      {"a run with a gap", {0, 0, 0, 0, 0, 0, -1, 0, 0, 0, -1, -1}, 1},
      {"a run through a zone without control", {0, 0, 2, 0, 0, -1, -1, -1, -1, -1, -1, -1}, 1},
      {"A, B, A", {0, 0, 1, 0, -1, -1, -1, -1, -1, -1, -1, -1}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int32_t k = 0; k < 12; ++k) Map(0, k, k, c.zones[k]);
    Map(0, 12, 127, -1);
    scene[2].play.noControl = 1;
    scene[0].play.level = scene[0].play.levelPrevious = 0.25f;
    Voice* v = LevelVoice(*this, 0);
    Voice* skipped = LevelVoice(*this, 2);
    ApplyControlToZones(Mask(Bit(D::OutputLevel)), 0, 127);
    EXPECT_FLOAT_EQ(scene[0].play.level, 1.0f);
    EXPECT_FLOAT_EQ(v->ZoneCopy.level, 1.0f);
    EXPECT_FLOAT_EQ(v->ZoneCopy.levelPrevious, c.treatments == 1 ? 0.25f : 1.0f);
    EXPECT_FLOAT_EQ(skipped->ZoneCopy.level, 0.25f);  // its zone is skipped, so is it
    ClearVoices();
  }
}

TEST_F(ZoneWalk, CopyAndLsesZonesTakeNothingButTheirVoicesFollow) {
  for (int32_t type : {kZoneCopy, kZoneLSes}) {
    scene[3].play.type = type;
    scene[3].play.level = scene[3].play.levelPrevious = 0.5f;
    Map(0, 0, 127, 3);
    Voice* v = LevelVoice(*this, 3);
    activity = PresetActivityBlock{};
    ApplyControlToZones(Mask(Bit(D::OutputLevel)), 0, 127);
    EXPECT_FLOAT_EQ(scene[3].play.level, 0.5f) << type;
    EXPECT_EQ(Active(0, D::OutputLevel), 0) << type;
    EXPECT_FLOAT_EQ(v->ZoneCopy.level, 0.5f) << type;  // the zone's own level
    EXPECT_FLOAT_EQ(v->ZoneCopy.levelPrevious, 0.25f) << type;
    ClearVoices();
  }
}

TEST_F(ZoneWalk, IgnoreStillShowsActivityAndAnEmptyMaskShowsNone) {
  Map(0, 0, 127, 0);
  scene[0].levelTable = -2;
  scene[0].play.level = 0.3f;
  ApplyControlToZones(Mask(Bit(D::OutputLevel)), 0, 77);
  EXPECT_FLOAT_EQ(scene[0].play.level, 0.3f);
  EXPECT_EQ(Active(0, D::OutputLevel), 1);
  EXPECT_EQ(LastValue(0, D::OutputLevel), 77);
  activity = PresetActivityBlock{};
  ApplyControlToZones(0, 0, 77);
  for (int32_t b = 0; b < kRoutingDestinationCount; ++b)
    EXPECT_EQ(activity.destinationActive[0][b], 0) << b;
}

TEST_F(ZoneWalk, TheStartPointOffsetIsTakenBeforeTheLengthChanges) {
  Map(0, 0, 127, 0);
  ZoneRecord& z = scene[0];
  z.play.start = 1000;
  z.play.length = z.play.baseLength = 2000;
  // Length comes after the offset: the offset is measured on the old length.
  ApplyControlToZones(Mask(Bit(D::RgnSpOffset) | Bit(D::RegionLength)), 0, 127);
  EXPECT_EQ(z.play.startOffset, 3000);
  EXPECT_EQ(z.play.length, 4000);
}

TEST_F(ZoneWalk, ADynamicLengthEndsTheZonesTreatmentAndItsVoices) {
  Map(0, 0, 127, 0);
  ZoneRecord& z = scene[0];
  z.lengthTable = -1;
  z.play.start = 500;
  Voice* v = LevelVoice(*this, 0);
  ApplyControlToZones(Mask(Bit(D::RegionLength) | Bit(D::AbsRegionStart) | Bit(D::OutputLevel)),
                      0, 127);
  EXPECT_EQ(z.play.start, 500);  // Abs. rgn start comes after Region length
  EXPECT_FLOAT_EQ(v->ZoneCopy.level, 0.25f);
  EXPECT_EQ(Active(0, D::RegionLength), 1);
  EXPECT_EQ(Active(0, D::AbsRegionStart), 0);
  // Rel. rgn start comes before it and still applies.
  ApplyControlToZones(Mask(Bit(D::RegionLength) | Bit(D::RelRegionStart)), 0, 127);
  EXPECT_NE(z.play.start, 500);
}

TEST_F(ZoneWalk, PitchBendAtItsExtremesStaysWithinTheTables) {
  Map(0, 0, 127, 0);
  ZoneRecord& z = scene[0];
  z.play.tableWriteSelect = 1;
  Voice* v = Start(0);
  gEditedTable = 1;
  const int32_t mask = Mask(Bit(D::TableIndex) | Bit(D::TableValue) | Bit(D::TableLength) |
                            Bit(D::SelectTable) | Bit(D::OutputLevel));
  ApplyPitchBendToZones(mask, 0, 0x7F, 0x7F);  // v = 128.0
  EXPECT_EQ(z.play.tableWriteLength, 129);
  EXPECT_EQ(z.play.tableWriteIndex, 512);
  EXPECT_FLOAT_EQ(z.play.tableWriteValue, 128.0f);
  EXPECT_EQ(z.play.tableWriteSelect, 1);  // the last Table
  EXPECT_FLOAT_EQ(z.play.level, 127.0f / 127.0f);  // curve index 128 of the Default Table, held
  EXPECT_EQ(LastValue(0, D::TableLength), 127);    // 7-bit
  // The voice wrote the value at 512 x 128 / 512 = 128 and the length 129.
  EXPECT_EQ(tables[1].length, 129);
  EXPECT_FLOAT_EQ(tableValues[1][128], 128.0f);
  EXPECT_EQ(gTableValuesChanged.load(), 1);
  EXPECT_EQ(gRequestedTable.load(), 1);
  EXPECT_EQ(v->ZoneCopy.tableWriteLength, 129);
  ApplyPitchBendToZones(mask, 0, 0, 0);  // v = 0.0
  EXPECT_EQ(z.play.tableWriteLength, 1);
  EXPECT_EQ(z.play.tableWriteIndex, 0);
  EXPECT_FLOAT_EQ(z.play.level, 0.0f);
  EXPECT_EQ(z.play.tableWriteSelect, 0);  // selected first, so the voice writes Table 0
  EXPECT_EQ(tables[0].length, 1);
}

TEST_F(ZoneWalk, ATableSelectNoTableAnswersWritesNothing) {
  Map(0, 0, 127, 0);
  scene[0].play.tableWriteSelect = 7;  // from a file, or left over after a cut
  Start(0);
  ApplyControlToZones(Mask(Bit(D::TableValue) | Bit(D::TableLength)), 0, 50);
  EXPECT_EQ(tables[0].length, 64);
  EXPECT_EQ(tables[1].length, 128);
  EXPECT_EQ(gTableValuesChanged.load(), 0);
}

TEST_F(ZoneWalk, EmptyLibrariesSkipTheirDestinations) {
  Map(0, 0, 127, 0);
  const int32_t tables = gTableCount, patterns = gPatternCount;
  gTableCount = 0;
  gPatternCount = 0;
  scene[0].play.tableWriteSelect = 0;
  scene[0].play.patternNumber = 0;
  ApplyControlToZones(Mask(Bit(D::SelectTable) | Bit(D::PatternSelect)), 0, 5);
  EXPECT_EQ(scene[0].play.tableWriteSelect, 0);
  EXPECT_EQ(scene[0].play.patternNumber, 0);
  gTableCount = tables;
  gPatternCount = patterns;
}

TEST_F(ZoneWalk, PatternMapsWriteTheirTargetsOnlyInThePatternModes) {
  Map(0, 0, 127, 0);
  ZoneRecord& z = scene[0];
  z.play.pattern = &patterns[0];
  PatternControllerMap& length = patterns[0].controllerMaps[0];
  length.target = &patterns[0].firstElement.length;
  length.targetIsFloat = 0;
  length.values[20] = 321.7f;
  PatternControllerMap& pitch = patterns[0].controllerMaps[1];
  pitch.target = &patterns[0].firstElement.pitch;
  pitch.targetIsFloat = 1;
  pitch.values[20] = 1.5f;
  PatternControllerMap& none = patterns[0].controllerMaps[2];
  none.target = &gPatternMapNoTarget;
  none.values[20] = 9.0f;
  const int32_t mask = Mask(Bit(D::PatternParm1) | Bit(D::PatternParm2) | Bit(D::PatternParm3));
  z.play.playMode = 0;
  ApplyControlToZones(mask, 0, 20);
  EXPECT_EQ(patterns[0].firstElement.length, 100);
  z.play.playMode = kPlayModePattern;
  ApplyControlToZones(mask, 0, 20);
  EXPECT_EQ(patterns[0].firstElement.length, 321);
  EXPECT_FLOAT_EQ(patterns[0].firstElement.pitch, 1.5f);
  EXPECT_EQ(gPatternMapNoTarget, 9);
}

}  // namespace
