// Sample Library entries made into zones: a Load zone in the Zone Library, and a tuned Play
// zone on a Setup key after the last loaded sample, with its alerts for a full or small buffer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MainEventLoop.h"
#include "app/windows/SampleLibraryHooks.h"
#include "app/windows/ZoneEditorHooks.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/LibraryRecordReaders.h"
#include "data/records/Memory.h"
#include "data/records/SampleFileRecord.h"
#include "data/records/ZoneDefaults.h"
#include "data/samples/AiffFile.h"
#include "data/samples/LocateMissingSampleFile.h"
#include "data/samples/SampleBufferSize.h"
#include "data/samples/SampleFiles.h"
#include "engine/memory/AudioMemory.h"
#include "platform/files/FileOps.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/libraries/ListWindowFixture.h"
#include "ui/libraries/SampleFileZones.h"
#include "ui/libraries/SampleLibraryList.h"
#include "ui/libraries/ZoneLibrary.h"
#include "ui/setup/SetupWindowState.h"

namespace {

// Turns sample file entries into zones and checks the zone's fields, the key mapping, the buffer
// and the alerts. SetUp builds the state these calls share: at least one zone, the Zone Library
// list, an empty edited preset and a zeroed sample buffer. File() then writes a real AIFF and
// makes an entry from what is read back, so lengths come from the file. The zone calls append to
// gZones, and the Play zone call also loads the samples and moves gSampleBufferEnd.
constexpr int16_t kSample = 1234;

class SampleFileZonesTest : public ListWindowTest {
 protected:
  void SetUp() override {
    ListWindowTest::SetUp();
    DataUiHooks hooks;
    FillMenuHooks(hooks);
    hooks.syncZoneEditor = gZoneEditorHooks.syncZoneEditor;
    SetDataUiHooks(hooks);
    if (gZoneCount == 0) {
      ASSERT_TRUE(CreateDefaultZone());
    }
    CreateZoneLibraryList();
    gCurrentPreset = PresetRecord{};
    // The edited preset is the current one, so a key mapped through the pointer can be read from
    // gCurrentPreset.
    gEditedPreset = &gCurrentPreset;
    gSelectedVoiceLayer = 0;
    gKeyboardFirstKey = 36;
    gSampleBufferEnd = 0;
    // The budget is lifted before the allocation so that it can't refuse the buffers; TearDown
    // puts the old value back.
    budget_ = gMemoryBudget;
    gMemoryBudget = 0xFFFFFFFFu;
    ASSERT_EQ(AllocateAudioMemory({100, 1000, 100}), 1);
    // gSampleFrames is known only after the allocation. Zeroed frames let a test tell loaded
    // samples from untouched ones.
    std::fill_n(gSampleBuffer, 2 * int64_t{gSampleFrames}, int16_t{0});
  }
  void TearDown() override {
    // Entries from File() belong to the test, unless it takes them out of entries_ to hand them
    // over.
    for (SampleFileRecord* e : entries_) FreeSampleFileRecord(e);
    ReleaseAudioMemory();
    gMemoryBudget = budget_;
    ListWindowTest::TearDown();
  }
  // A mono AIFF of `frames` samples of kSample, and its Sample Library entry.
  SampleFileRecord* File(const std::string& name, int32_t frames) {
    const std::vector<int16_t> samples(static_cast<size_t>(frames), kSample);
    int fd = -1;
    // The file must not exist yet, so a name can be used once per test.
    EXPECT_EQ(CreateFileExclusive(folder_.File(name), fd), 0);
    EXPECT_EQ(WriteAiffFile(fd, samples, 1), 0);
    CloseFile(fd);
    auto* entry = static_cast<SampleFileRecord*>(AllocClear(sizeof(SampleFileRecord)));
    SampleFileInfo info;
    // These are EXPECTs because an ASSERT can't be used in a function that returns a value.
    EXPECT_TRUE(OpenSampleFile(folder_.File(name), info));
    EXPECT_EQ(PointSampleFileAt(*entry, folder_.File(name)), 0);
    TakeSampleFileInfo(*entry, info);
    entries_.push_back(entry);
    return entry;
  }
  uint32_t budget_ = 0;
  TempFolder folder_;
  std::vector<SampleFileRecord*> entries_;
};

TEST_F(SampleFileZonesTest, KeyPitchGivesTransposeAndFineTune) {
  struct Case {
    float cents;
    int32_t transpose, fineTune;
  };
  // The pairs fit this rule: transpose is 6000 less 100 times (cents + 50) / 100 cut toward zero,
  // so 6050 gives 61 and -100, and -170 gives -1 and 6100. Fine tune is the whole cents left over
  // from division by 100, sign kept: 5975.5 gives 75.
  const Case cases[] = {
      {6000.0f, 0, 0},  {6100.0f, -100, 0}, {5900.0f, 100, 0}, {6050.0f, -100, 50},
      {6049.0f, 0, 49}, {5975.5f, 0, 75},   {-30.0f, 6000, -30}, {-170.0f, 6100, -70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cents);
    const KeyTuning t = TuningForKeyPitch(c.cents);
    EXPECT_EQ(t.transpose, c.transpose);
    EXPECT_EQ(t.fineTune, c.fineTune);
  }
}

TEST_F(SampleFileZonesTest, ALoadZoneJoinsTheLibraryAndStopsAtAFullOne) {
  SampleFileRecord* entry = File("Loop one", 800);
  // The old count is also the index the new zone gets.
  const int32_t before = gZoneCount;
  NewLoadZoneForSample(entry, 3);
  ASSERT_EQ(gZoneCount, before + 1);
  const ZoneRecord& zone = *gZones[before];
  EXPECT_EQ(zone.play.type, kZoneLoad);
  EXPECT_EQ(zone.loadFile, entry);
  EXPECT_EQ(zone.loadFileNumber, 3);
  EXPECT_EQ(zone.play.length, 800);
  EXPECT_EQ(std::string(zone.name), "Loop one");
  EXPECT_EQ(gZoneToEdit.load(), before);
  EXPECT_EQ(ListWindowRows(kZoneLibrary).back().find("Loop one") != std::string::npos, true);
  // Only the count is raised, with no zones behind it, so the call has to stop at the alert before
  // it uses a slot; afterwards the count again matches the zones that exist.
  gZoneCount = kMaxZones;
  EXPECT_EQ(AlertOf([&] { NewLoadZoneForSample(entry, 3); }), 26);
  gZoneCount = before + 1;
}

TEST_F(SampleFileZonesTest, AZoneOnAKeyFollowsTheLastSampleTunedAndMapped) {
  // With the first key at 36, the 27 passed below reaches key 60, so the pitch is set and the
  // mapping checked there.
  gCurrentPreset.keyPitch[0][60] = 6100.0f;
  gSampleBufferEnd = 3000;
  const int32_t k = gZoneCount;
  NewZoneForSampleOnKey(File("A very long sample name", 5000), 0, 27);
  ASSERT_EQ(gZoneCount, k + 1);
  const ZoneRecord& zone = *gZones[k];
  // The zone's name keeps the first 15 characters.
  EXPECT_EQ(std::string(zone.name), "A very long sam");
  EXPECT_EQ(zone.play.type, kZonePlay);
  EXPECT_EQ(zone.play.start, 3000);
  EXPECT_EQ(zone.play.absoluteStart, 3000);
  EXPECT_EQ(zone.play.length, 5000);
  EXPECT_EQ(zone.play.baseLength, 5000);
  EXPECT_EQ(zone.play.end, 8000);
  EXPECT_EQ(zone.play.range, gSampleFrames);
  // Start and length are also kept as units of 1024 frames and a remainder: 5000 = 4 x 1024 + 904.
  EXPECT_EQ(zone.startUnits * 1024 + zone.startRemainder, 3000);
  EXPECT_EQ(zone.lengthUnits, 4);
  EXPECT_EQ(zone.lengthRemainder, 904);
  EXPECT_EQ(zone.transpose, -100);
  EXPECT_EQ(zone.fineTune, 0);
  // Keys hold zone numbers counted from 1, so index k is stored as k + 1.
  EXPECT_EQ(gCurrentPreset.keyZone[0][60], k + 1);
  EXPECT_EQ(gSampleBufferEnd, 8000);
  // The very first frame has the full value, so this load has no fade in.
  EXPECT_EQ(gSampleBuffer[2 * 3000], kSample);
  // This is the right channel of the last frame, filled from a mono file.
  EXPECT_EQ(gSampleBuffer[2 * 7999 + 1], kSample);
  EXPECT_EQ(gSampleBuffer[2 * 8000], 0);
  EXPECT_EQ(gSelectedZoneRow, k);
  EXPECT_NE(ListWindowRows(kZoneLibrary)[static_cast<size_t>(k)].find("A very long sam"), std::string::npos);
}

TEST_F(SampleFileZonesTest, AFullOrSmallBufferAlerts) {
  SampleFileRecord* entry = File("big", 1000);
  const int32_t count = gZoneCount;
  gSampleBufferEnd = gSampleFrames;
  // A full buffer gives alert 96 and no zone at all.
  EXPECT_EQ(AlertOf([&] { NewZoneForSampleOnKey(entry, 0, 27); }), 96);
  EXPECT_EQ(gZoneCount, count);
  gSampleBufferEnd = gSampleFrames - 100;
  // With 100 frames left the zone is still made, but cut: alert 97 comes up, and 100 of the file's
  // 1000 frames are loaded.
  EXPECT_EQ(AlertOf([&] { NewZoneForSampleOnKey(entry, 0, 27); }), 97);
  ASSERT_EQ(gZoneCount, count + 1);
  EXPECT_EQ(gZones[count]->play.length, 100);
  EXPECT_EQ(gZones[count]->play.end, gSampleFrames);
  EXPECT_EQ(gSampleBufferEnd, gSampleFrames);
  EXPECT_EQ(gSampleBuffer[2 * int64_t{gSampleFrames - 1}], kSample);
}

// Command-L with the Sample Library in front loads the last clicked row's file at frame 0;
// elsewhere it stays the menus' key.
TEST_F(SampleFileZonesTest, CommandLLoadsTheLastClickedRow) {
  SampleFileRecord* entry = File("clicked", 300);
  entries_.pop_back();  // the library owns it now
  gSampleFiles[0] = entry;
  gSampleFileCount = 1;
  CreateSampleLibraryList();
  RebuildSampleLibraryList();
  SelectSampleRow(0);
  EventRecord key;
  key.what = kKeyDown;
  key.message = 'l';
  key.modifiers = kCommandKey;
  // 5000 tells the outcomes apart: no load leaves it, a load at frame 0 makes it 300, and one
  // after the last sample would make it 5300.
  gSampleBufferEnd = 5000;
  ShowWindowInFront(kSetupWindow);
  Pump();
  HandleKeyDown(key);
  EXPECT_EQ(gSampleBufferEnd, 5000) << "not with another window in front";
  ShowWindowInFront(kSampleLibraryWindow);
  Pump();
  ASSERT_NE(gSampleLibraryHooks.loadClicked, nullptr);
  HandleKeyDown(key);
  EXPECT_EQ(gSampleBufferEnd, 300);
  // Frame 150 of 300 lies between the fades, which cover the first and last 64 frames.
  EXPECT_EQ(gSampleBuffer[2 * 150], kSample);
}

}  // namespace
