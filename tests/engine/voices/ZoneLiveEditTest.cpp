// The walk after a live zone edit, on the offline device: which voices take what, the region
// rules a copied region passes again, gAudioStopped around the walk, and a list that loops.
#include <gtest/gtest.h>

#include "data/libraries/Libraries.h"
#include "data/records/ZoneRegion.h"
#include "data/samples/SampleBufferSize.h"
#include "engine/EngineControl.h"
#include "engine/voices/VoicePool.h"
#include "engine/voices/ZoneLiveEdit.h"
#include "platform/audio/OfflineDevice.h"
#include "tests/engine/EngineFixture.h"

namespace {

const OfflineDeviceLayout kStereo{1, {2}};
constexpr int32_t kFrames = 64;

// Every test runs on a started engine with a ramp in the Sample Buffer, and edits zones through
// WriteZoneLive while voices hold their own copies of the zone's fields.
class ZoneLiveEditTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    StartEngine(kStereo, kFrames);
    FillRamp();
  }
  // gZones points into the fixture's own zones, so every entry is nulled before they go.
  void TearDown() override {
    gZoneCount = 0;
    for (ZoneRecord*& z : gZones) z = nullptr;
    EngineFixture::TearDown();
  }
  // The fixture's zones as gZones 0.. with their indexes and links to themselves.
  void Library() {
    // Call this after the last MakeZone and before starting voices, since a voice takes its region
    // from the linked zone. It overwrites linkedZone, so a test that wants another link sets it
    // afterwards.
    for (int32_t z = 0; z < zonesMade; ++z) {
      zones[z].index = z;
      zones[z].play.linkedZone = z;
      gZones[z] = &zones[z];
    }
    gZoneCount = zonesMade;
  }
  // Keeps the zone's baseLength, so the end moves along with the start. A test that checks the end
  // sets baseLength first.
  static void MoveStart(ZoneRecord& zone, int32_t start) {
    WriteZoneLive(zone, ZoneLiveEdit::Start,
                  [start](ZoneRecord& z) { WriteZoneRegion(z, {start, z.play.baseLength}); });
  }
};

TEST_F(ZoneLiveEditTest, EveryVoiceOfTheZoneMovesToTheNewStartAndAnotherZonesVoiceStays) {
  ZoneRecord* zone = MakeZone(1000, 4000);
  ZoneRecord* twin = MakeZone(1000, 4000);  // the same region, another id
  // With equal regions, only the id can tell the two zones' voices apart.
  twin->play.id = zone->play.id + 1;
  zone->play.baseLength = twin->play.baseLength = 4000;
  Library();
  Voice* voices[3] = {StartZoneVoice(zone), StartZoneVoice(zone, 62), StartZoneVoice(zone, 64)};
  Voice* other = StartZoneVoice(twin);
  ASSERT_EQ(RenderOfflineBuffers(2), 2);
  // The positions change within this call, before any buffer is rendered. The twin's voice stays
  // at 1000 + 2 × 64 = 1128, where the two buffers took it.
  MoveStart(*zone, 20000);
  for (Voice* v : voices) {
    EXPECT_EQ(v->Position, 20000);
    EXPECT_EQ(v->ZoneCopy.start, 20000);
    EXPECT_EQ(v->ZoneCopy.absoluteStart, 20000);
    EXPECT_EQ(v->ZoneCopy.startCopy, 20000);
    EXPECT_EQ(v->ZoneCopy.end, 24000);
  }
  EXPECT_EQ(other->ZoneCopy.start, 1000);
  EXPECT_EQ(other->Position, 1000 + 2 * kFrames);
  ASSERT_EQ(RenderOfflineBuffers(1), 1);
  for (Voice* v : voices) EXPECT_EQ(v->Position, 20000 + kFrames) << "heard from the next buffer";
}

// The edits run one after another on the same voice, with values in its copy that differ from the
// zone's. A walk that copied the whole record would overwrite the filter type 0, the fuzz 0.5 and
// the start 1200.
TEST_F(ZoneLiveEditTest, EachEditCopiesOnlyWhatItChanged) {
  ZoneRecord* zone = MakeZone(1000, 4000);
  zone->play.baseLength = 4000;
  Library();
  Voice* v = StartZoneVoice(zone);
  v->ZoneCopy.filterType = 0;
  v->ZoneCopy.fuzz = 0.5f;  // as modulation left it
  zone->play.filterType = 2;  // switched on, not live
  zone->play.level = 0.25f;
  zone->play.levelPrevious = 0.75f;
  // The zone's fields were already written above, so the edit itself is empty and only the copying
  // to the voice is tested.
  WriteZoneLive(*zone, ZoneLiveEdit::Level, [](ZoneRecord&) {});
  EXPECT_FLOAT_EQ(v->ZoneCopy.level, 0.25f);
  EXPECT_FLOAT_EQ(v->ZoneCopy.levelPrevious, 0.75f);
  zone->play.panLeftPrevious = 0.1f;
  zone->play.panRightPrevious = 0.9f;
  zone->play.panLeft = zone->play.panRight = 0.5f;
  // The voice takes both its pan and its previous pan from the zone's previous values, hence 0.1
  // and 0.9 and not the 0.5 just set.
  WriteZoneLive(*zone, ZoneLiveEdit::Pan, [](ZoneRecord&) {});
  EXPECT_FLOAT_EQ(v->ZoneCopy.panLeft, 0.1f);
  EXPECT_FLOAT_EQ(v->ZoneCopy.panLeftPrevious, 0.1f);
  EXPECT_FLOAT_EQ(v->ZoneCopy.panRight, 0.9f);
  EXPECT_FLOAT_EQ(v->ZoneCopy.panRightPrevious, 0.9f);
  v->ZoneCopy.start = 1200;  // where a region-start controller moved this voice
  // The voice's end is worked out from its own start: 1200 + 500 = 1700, where the zone's own end
  // is 1500.
  WriteZoneLive(*zone, ZoneLiveEdit::Length, [](ZoneRecord& z) { WriteZoneRegion(z, {1000, 500}); });
  EXPECT_EQ(v->ZoneCopy.length, 500);
  EXPECT_EQ(v->ZoneCopy.baseLength, 500);
  EXPECT_EQ(v->ZoneCopy.start, 1200);
  EXPECT_EQ(v->ZoneCopy.end, 1700) << "the end follows the voice's own start";
  // From the voice's start this would reach 1200 + 44000 = 45200, past the buffer, so end and
  // length are both cut.
  WriteZoneLive(*zone, ZoneLiveEdit::Length, [](ZoneRecord& z) { WriteZoneRegion(z, {1000, 44000}); });
  EXPECT_EQ(v->ZoneCopy.end, gSampleFrames) << "and stays inside the buffer";
  EXPECT_EQ(v->ZoneCopy.length, gSampleFrames - 1200);
  EXPECT_EQ(v->ZoneCopy.filterType, 0);
  EXPECT_FLOAT_EQ(v->ZoneCopy.fuzz, 0.5f);
  const int32_t position = v->Position;
  const int32_t range = v->ZoneCopy.range;
  WriteZoneLive(*zone, ZoneLiveEdit::None, [](ZoneRecord& z) { z.play.range = 77; });
  EXPECT_EQ(v->ZoneCopy.range, range) << "a range edit changes no voice";
  EXPECT_EQ(v->Position, position);
}

// The voice plays the region of gZones[1]. Moving the start of the zone it belongs to changes that
// zone's record, but neither the voice's region nor the linked zone's.
TEST_F(ZoneLiveEditTest, ALinkedZonesVoicesStayInTheLinkedRegion) {
  ZoneRecord* linked = MakeZone(1000, 4000);
  ZoneRecord* source = MakeZone(30000, 2000);
  Library();
  linked->play.linkedZone = 1;
  Voice* v = StartZoneVoice(linked);
  ASSERT_EQ(v->ZoneCopy.start, 30000);
  WriteZoneLive(*linked, ZoneLiveEdit::Level, [](ZoneRecord& z) { z.play.level = 0.5f; });
  MoveStart(*linked, 5000);
  EXPECT_EQ(v->ZoneCopy.start, 30000);
  EXPECT_EQ(v->ZoneCopy.end, 32000);
  EXPECT_EQ(v->Position, 30000);
  EXPECT_EQ(source->play.start, 30000);
}

// The voice and the zone end differently on purpose: the voice's copy stretches from the new start
// to the buffer's end, while the zone's record keeps start + baseLength.
TEST_F(ZoneLiveEditTest, AStartEditKeepsADynamicRecordingToTheBufferEnd) {
  ZoneRecord* zone = MakeZone(1000, 4000);
  zone->play.type = kZoneRec;
  zone->play.dynamicLength = -1;
  Library();
  Voice* v = StartZoneVoice(zone);
  ASSERT_EQ(v->ZoneCopy.end, gSampleFrames);
  MoveStart(*zone, 8000);
  EXPECT_EQ(v->ZoneCopy.start, 8000);
  EXPECT_EQ(v->ZoneCopy.end, gSampleFrames);
  EXPECT_EQ(v->ZoneCopy.length, gSampleFrames - 8000);
  EXPECT_EQ(zone->play.end, 8000 + zone->play.baseLength);
}

TEST_F(ZoneLiveEditTest, APatternChoiceGivesEveryVoiceTheFirstElement) {
  ZoneRecord* zone = MakeZone(1000, 4000, kPlayModePattern);
  Library();
  Voice* v = StartZoneVoice(zone);
  PatternElement first{};
  first.offset = 123;
  first.length = 456;
  // The zone is left pointing at this local element, while the voice's CurrentElement holds the
  // values 123 and 456 themselves.
  WriteZoneLive(*zone, ZoneLiveEdit::PatternElement, [&first](ZoneRecord& z) { z.play.patternElements = &first; });
  EXPECT_EQ(v->CurrentElement.offset, 123);
  EXPECT_EQ(v->CurrentElement.length, 456);
}

TEST_F(ZoneLiveEditTest, TheWalkLeavesGAudioStoppedAsItFoundItAndStopsOnALoopedList) {
  ZoneRecord* zone = MakeZone(1000, 4000);
  Library();
  // Both states are tried with no voice sounding, since a walk that simply cleared the flag at its
  // end would start from 1 and leave 0.
  for (int32_t before : {0, 1}) {
    gAudioStopped.store(before);
    MoveStart(*zone, 2000);  // no voice sounds
    EXPECT_EQ(gAudioStopped.load(), before);
  }
  gAudioStopped.store(0);
  Voice* a = StartZoneVoice(zone);
  Voice* b = StartZoneVoice(zone, 61);
  // New voices go to the head of the active list, so b leads to a. Linking a back to b closes the
  // circle.
  ASSERT_EQ(gActiveVoices, b);
  Voice* next = a->Next;
  a->Next = b;  // a circle: b -> a -> b
  // The walk has to reach both voices and still return, although the list has no null end.
  MoveStart(*zone, 3000);
  EXPECT_EQ(a->Position, 3000);
  EXPECT_EQ(b->Position, 3000);
  EXPECT_EQ(gAudioStopped.load(), 0);
  // The true link is put back so that the list ends again before the fixture's teardown.
  a->Next = next;
}

}  // namespace
