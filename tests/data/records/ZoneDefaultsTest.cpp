/*
 * Checks how a zone gets its first values, both as a new zone and as the default zone that goes
 * into the library. The zone is encoded to its file image and compared with a hex fixture, which
 * covers the stored fields at once; the pointers into the test world are checked separately. Ids
 * are random, so they are cleared from the image and tested by replaying the seed.
 */
#include "data/records/ZoneDefaults.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/data/HexFixture.h"
#include "tests/data/ZoneTestWorld.h"
#include "data/records/Memory.h"
#include "data/records/Random.h"
#include "data/codecs/ZoneCodec.h"

namespace {

std::vector<uint8_t> EncodeWithoutId(const ZoneRecord& zone) {
  std::vector<uint8_t> image(kZoneRecordSize);
  EncodeZoneRecord(zone, std::span<uint8_t, kZoneRecordSize>(image.data(), kZoneRecordSize));
  // Bytes 24 to 27 hold the id, which differs from draw to draw and would never match a fixed
  // fixture.
  std::fill_n(image.begin() + 24, 4, 0);
  return image;
}

class ZoneDefaults : public ZoneWorld {
protected:
  // The library and the callbacks are global, so whatever a test leaves there would reach the next
  // one. The zone is freed before the base class takes its world down.
  void TearDown() override {
    FreeMemory(gZones[0]);
    gZones[0] = nullptr;
    gZoneCount = 0;
    SetZoneMenuAppend(nullptr);
    SetAllocationFailureAlert(nullptr);
    ZoneWorld::TearDown();
  }

  // Every curve and wave Table at the Default Table, every envelope at "On Off".
  void ExpectDefaultReferences(const ZoneRecord& z) {
    const auto& p = z.play;
    for (float* curve :
         {p.waveMixCurve, p.waveTableA, p.waveTableB, p.relativeStartCurve, p.lengthCurve,
          p.absoluteStartCurve, p.inputLevelCurve, p.feedbackCurve, p.overdriveCurve,
          p.thresholdCurve, p.fuzzCurve, p.velocityCurve, p.patternSelectCurve, p.spiralCurve,
          p.envelopeSelectCurve, p.resonanceCurve, p.resonanceDepthCurve, p.panCurve,
          p.tuningCurve, p.levelCurve, p.scrubCurve, p.filterFrequencyCurve, p.filterQCurve})
      EXPECT_EQ(curve, identity_);
    for (EnvelopeRecord* envelope : {z.ampEnvelope, z.frequencyEnvelope, z.qEnvelope, z.waveEnvelope})
      EXPECT_EQ(envelope, &onOff_);
    EXPECT_EQ(z.loadFile, nullptr);
    for (const auto& slot : z.dynSlots) {
      EXPECT_EQ(slot.file, nullptr);
      EXPECT_FALSE(slot.filePresent);
    }
  }
};

TEST_F(ZoneDefaults, NewZoneHasTheNewZoneValues) {
  ZoneRecord zone;
  std::memset(&zone, 0x5A, sizeof zone);  // a damaged zone is filled anew, reserved bytes too
  SetRandomSeed(4242);
  InitZoneRecord(zone, 4);
  EXPECT_EQ(EncodeWithoutId(zone), ReadHexFixture("zone-new.hex", kZoneRecordSize));
  // Replaying the seed shows that the id is the first number drawn; another draw ahead of it would
  // break this.
  SetRandomSeed(4242);
  EXPECT_EQ(zone.play.id, Random());
  EXPECT_EQ(zone.play.pattern, nullptr);
  EXPECT_EQ(zone.play.patternElements, nullptr);
  ExpectDefaultReferences(zone);
}

TEST_F(ZoneDefaults, NewZonesGetTheirOwnIds) {
  ZoneRecord a, b;
  InitZoneRecord(a, 0);
  InitZoneRecord(b, 0);
  EXPECT_NE(a.play.id, b.play.id);
  EXPECT_GE(a.play.id, -32768);
  EXPECT_LE(a.play.id, 32767);
}

TEST_F(ZoneDefaults, FreshValuesLeaveTheRandomSequenceAlone) {
  SetRandomSeed(9);
  const int16_t first = Random();
  SetRandomSeed(9);
  ZoneRecord zone;
  // Unlike InitZoneRecord, this leaves the id at 0 and draws nothing, so the next draw is still
  // the first of the sequence.
  FillNewZoneValues(zone, 3);
  EXPECT_EQ(zone.play.id, 0);
  EXPECT_EQ(Random(), first);
}

TEST_F(ZoneDefaults, TheLastPositionStillFitsItsName) {
  ZoneRecord zone;
  // Positions count from 0, names and colours from 1: position 2047 gives 2048.
  InitZoneRecord(zone, kMaxZones - 1);
  EXPECT_STREQ(zone.name, "Zone Nr 2048");
  EXPECT_EQ(zone.colour, 2048);
}

// The callbacks are lambdas without captures, so they report through globals, which each test
// clears before use.
const ZoneRecord* gAppended = nullptr;
int gAlerts = 0;

TEST_F(ZoneDefaults, DefaultZoneIsPlayFiveSeconds) {
  gAppended = nullptr;
  SetZoneMenuAppend([](const ZoneRecord& zone) { gAppended = &zone; });
  ASSERT_TRUE(CreateDefaultZone());
  ASSERT_NE(gZones[0], nullptr);
  EXPECT_EQ(gZoneCount, 1);
  // The callback receives the stored zone itself, not a copy.
  EXPECT_EQ(gAppended, gZones[0]);
  const ZoneRecord& zone = *gZones[0];
  EXPECT_EQ(EncodeWithoutId(zone), ReadHexFixture("zone-default.hex", kZoneRecordSize));
  EXPECT_EQ(zone.play.pattern, &pattern_);
  EXPECT_EQ(zone.play.patternElements, &pattern_.firstElement);
  ExpectDefaultReferences(zone);
}

TEST_F(ZoneDefaults, DefaultZoneWithoutPatternsPointsAtNone) {
  gPatternCount = 0;
  ASSERT_TRUE(CreateDefaultZone());
  EXPECT_EQ(gZones[0]->play.pattern, nullptr);
  EXPECT_EQ(gZones[0]->play.patternElements, nullptr);
}

TEST_F(ZoneDefaults, DefaultZoneOutOfMemoryLeavesTheLibraryAlone) {
  gAlerts = 0;
  gAppended = nullptr;
  SetAllocationFailureAlert([] { ++gAlerts; });
  SetZoneMenuAppend([](const ZoneRecord& zone) { gAppended = &zone; });
  FailNextAllocations(1);
  EXPECT_FALSE(CreateDefaultZone());
  EXPECT_EQ(gAlerts, 1);
  EXPECT_EQ(gZones[0], nullptr);
  EXPECT_EQ(gZoneCount, 0);
  EXPECT_EQ(gAppended, nullptr);
}

TEST(ZoneTypeLetters, OneLetterPerType) {
  EXPECT_EQ(std::string(gZoneTypeLetters, 4), "prld");
  EXPECT_EQ(gZoneTypeLetters[5], 'c');
  // Where char is signed this byte reads as negative, so it is cast before the comparison.
  EXPECT_EQ(static_cast<uint8_t>(gZoneTypeLetters[6]), 0xB7);
}

}  // namespace
