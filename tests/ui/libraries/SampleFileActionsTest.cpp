// The Sample Library's file actions on real files made by sox: the add dialog and the desktop
// drop, Remove and Trash with every reference renumbered, rename, location and preview.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/InitWindows.h"
#include "app/menus/PopupMenus.h"
#include "data/libraries/EditorSelection.h"
#include "data/records/PresetRecord.h"
#include "data/records/ZoneRecord.h"
#include "data/samples/SampleFiles.h"
#include "data/setup/SetupChanged.h"
#include "engine/players/AuxPlayer.h"
#include "engine/players/Preview.h"
#include "engine/players/SoundChannels.h"
#include "platform/files/FileFaults.h"
#include "platform/files/FileOps.h"
#include "platform/files/FileType.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/windows/Windows.h"
#include "tests/ui/libraries/SampleLibraryFixture.h"
#include "ui/libraries/SampleFileActions.h"
#include "ui/libraries/SampleFileRemoval.h"
#include "ui/libraries/SampleFileUsers.h"
#include "ui/libraries/SampleLibrary.h"

namespace {

constexpr int kWrongFormatAlert = 108;
constexpr int kLibraryFullAlert = 29;
constexpr int kTrashFailedAlert = 77;
constexpr int kOneSelectionAlert = 39;

class SampleFileActionsTest : public SampleLibraryTest {
 protected:
  static ZoneRecord* NewZone(int32_t type) {
    auto* zone = static_cast<ZoneRecord*>(AllocClear(sizeof(ZoneRecord)));
    zone->play.type = type;
    gZones[gZoneCount++] = zone;
    return zone;
  }
  static PresetRecord* LinkedPreset(int slot, int32_t number) {
    auto* preset = static_cast<PresetRecord*>(AllocClear(sizeof(PresetRecord)));
    preset->sampleFileMode = 1;
    preset->sampleFileNumber = number;
    preset->sampleFile = gSampleFiles[number - 1];
    gPresets[slot] = preset;
    return preset;
  }
  // The row showing library entry `index`.
  static int16_t RowOf(int32_t index) {
    for (int16_t r = 0; r < ShownSampleRows(); ++r)
      if (SampleIndexOfRow(r) == index) return r;
    return -1;
  }
};

// One dialog: two good files, one listed already (silent), two of a wrong format (alert 108
// once); at the library's last free place, the second file gets alert 29 once.
TEST_F(SampleFileActionsTest, TheAddDialogAddsSeveralFilesWithOneAlertPerKind) {
  const std::string a = Aiff("a.aif"), b = Aiff("b.aif", 44100, 2);
  WriteBytes(samples_.Path("bad1.aif"), Bytes("not sound"));
  WriteBytes(samples_.Path("bad2.aif"), Bytes("nor this"));
  ASSERT_NE(Add(a), nullptr);
  gSetupChanged = 0;
  ChooseFiles({samples_.Path("bad1.aif"), b, a, samples_.Path("bad2.aif")});
  EXPECT_EQ(AlertsShown([] { SampleLibraryAddButton(kSampleAddPane); }), 1);
  EXPECT_EQ(LastNoteAlertCode(), kWrongFormatAlert);
  EXPECT_EQ(Names(), (std::vector<std::string>{"a.aif", "b.aif"}));
  EXPECT_EQ(gSampleFiles[1]->channels, 2);
  EXPECT_EQ(Rows().size(), 2u);
  EXPECT_EQ(gSetupChanged, 1);
  while (gSampleFileCount < kMaxSampleFiles - 1) Entry("x", 2);
  ChooseFiles({Aiff("c.aif"), Aiff("d.aif"), Aiff("e.aif")});
  EXPECT_EQ(AlertsShown([] { SampleLibraryAddButton(kSampleAddPane); }), 1);
  EXPECT_EQ(LastNoteAlertCode(), kLibraryFullAlert);
  EXPECT_EQ(gSampleFileCount, kMaxSampleFiles);
  EXPECT_EQ(Names().back(), "c.aif");
  EXPECT_EQ(MenuItems(kSampleBankMenuId, 8), std::vector<std::string>{"H: 3585-4096"});
  EXPECT_EQ(AlertsShown([] { SampleLibraryAddButton(kSampleAddPane); }), 1) << "full: no dialog";
  EXPECT_EQ(LastNoteAlertCode(), kLibraryFullAlert);
}

// The desktop drop's path: the new file alone is selected and shown; the 512th file adds item
// B; a failed allocation adds nothing with its own alert only.
TEST_F(SampleFileActionsTest, ADroppedFileIsSelectedAloneAndPassingFiveHundredTwelveAddsABank) {
  for (int i = 0; i < 510; ++i) Entry("m" + std::to_string(i), 2)->selected = 1;
  RebuildSampleLibraryList();
  EXPECT_EQ(MenuItems(kSampleBankMenuId, 1), std::vector<std::string>{"A: 1-512"});
  ASSERT_NE(Add(Aiff("one.aif")), nullptr);
  EXPECT_EQ(MenuItems(kSampleBankMenuId, 1), std::vector<std::string>{"A: 1-512"});
  SampleFileRecord* last = Add(Aiff("two.aif"));
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(MenuItems(kSampleBankMenuId, 1), (std::vector<std::string>{"A: 1-512", "B: 513-1024"}));
  // The marks the entries had are cleared; the new file's and the rebuilt selected row's are set.
  int selected = 0;
  for (int32_t i = 0; i < gSampleFileCount; ++i) selected += gSampleFiles[i]->selected;
  EXPECT_EQ(selected, 2);
  EXPECT_EQ(last->selected, 1);
  EXPECT_EQ(gSampleFiles[SampleIndexOfRow(gSelectedSampleRow)]->selected, 1);
  EXPECT_EQ(Add(Aiff("two.aif")), nullptr) << "listed already";
  FailNextAllocations(1);
  EXPECT_EQ(Add(Aiff("three.aif")), nullptr);
  EXPECT_EQ(allocationAlerts_, 1);
  EXPECT_EQ(gSampleFileCount, 512);
}

// Removing file 3 of 5 lowers 4 and 5 everywhere and takes 3 away from its users: a Load zone
// reads "undefined", its DynL slot goes, its Presets (and the working copy) are unlinked.
// Removing two at once renumbers as if one after the other; nothing selected changes nothing.
TEST_F(SampleFileActionsTest, RemoveRenumbersZonesDynLSlotsAndPresets) {
  for (const char* name : {"f1", "f2", "f3", "f4", "f5"}) Entry(name, 100);
  ZoneRecord* onFive = NewZone(kZoneLoad);
  onFive->loadFileNumber = 5;
  onFive->loadFile = gSampleFiles[4];
  ZoneRecord* onThree = NewZone(kZoneLoad);
  onThree->loadFileNumber = 3;
  onThree->loadFile = gSampleFiles[2];
  ZoneRecord* dynamic = NewZone(kZoneDynL);
  dynamic->dynSlots[0] = DynLoadSlot{gSampleFiles[2], 3, true};
  dynamic->dynSlots[1] = DynLoadSlot{gSampleFiles[3], 4, true};
  dynamic->dynSlotsUsed = 2;
  PresetRecord* linkedThree = LinkedPreset(2, 3);
  PresetRecord* linkedFive = LinkedPreset(3, 5);
  gCurrentPreset.sampleFileNumber = 3;  // a link the stored Preset of the working copy lacks
  gCurrentPreset.sampleFileMode = 1;
  EXPECT_TRUE(IsSampleFileUsed(3));
  EXPECT_FALSE(IsSampleFileUsed(1));
  RebuildSampleLibraryList();
  SelectRows({});
  RemoveSampleFiles();
  EXPECT_EQ(gSampleFileCount, 5);
  SelectRows({RowOf(2)});
  RemoveSampleFiles();
  EXPECT_EQ(Names(), (std::vector<std::string>{"f1", "f2", "f4", "f5"}));
  EXPECT_EQ(gSampleFiles[4], nullptr);
  EXPECT_EQ(onFive->loadFileNumber, 4);
  EXPECT_EQ(onThree->loadFileNumber, 0);
  EXPECT_EQ(onThree->loadFile, nullptr);
  EXPECT_STREQ(onThree->loadFileName, "undefined");
  EXPECT_EQ(dynamic->dynSlotsUsed, 1);
  EXPECT_EQ(dynamic->dynSlots[0].fileNumber, 3);
  EXPECT_EQ(dynamic->dynSlots[0].file, gSampleFiles[2]);
  EXPECT_EQ(linkedThree->sampleFileNumber, 0);
  EXPECT_EQ(linkedThree->sampleFileMode, 0);
  EXPECT_EQ(linkedFive->sampleFileNumber, 4);
  EXPECT_EQ(linkedFive->sampleFile, gSampleFiles[3]);
  EXPECT_EQ(gCurrentPreset.sampleFileNumber, 0);
  EXPECT_EQ(gCurrentPreset.sampleFileMode, 0);
  SelectRows({RowOf(1), RowOf(3)});  // f2 and f5
  RemoveSampleFiles();
  EXPECT_EQ(Names(), (std::vector<std::string>{"f1", "f4"}));
  EXPECT_EQ(onFive->loadFileNumber, 0);
  EXPECT_EQ(dynamic->dynSlots[0].fileNumber, 2);
  EXPECT_EQ(linkedFive->sampleFileNumber, 0);
  EXPECT_EQ(Rows().size(), 2u);
  EXPECT_EQ(SelectedSampleRows().size(), 1u);
}

// Trash: the question cancelled changes nothing; answered, both files go to the Trash (the
// sidecar with its file) and leave the library; a file on another file system gets alert 77
// and stays.
TEST_F(SampleFileActionsTest, TrashMovesTheSelectedFilesAfterTheQuestion) {
  ASSERT_NE(Add(Aiff("kick.aif")), nullptr);
  ASSERT_NE(Add(Aiff("snare.aif")), nullptr);
  ASSERT_NE(Add(Aiff("hat.aif")), nullptr);
  WriteBytes(samples_.Path("._kick.aif"), Bytes("sidecar"));
  SelectRows({RowOf(0), RowOf(1)});
  PostKey(13);  // "Cancel"
  TrashSampleFiles(8);
  EXPECT_EQ(gSampleFileCount, 3);
  SelectRows({RowOf(0), RowOf(1)});
  PostKey(27);  // "Yes"
  TrashSampleFiles(8);
  EXPECT_EQ(Names(), std::vector<std::string>{"hat.aif"});
  EXPECT_TRUE(PathExists(data_.Path("Trash/files/kick.aif")));
  EXPECT_TRUE(PathExists(data_.Path("Trash/files/._kick.aif")));
  EXPECT_TRUE(PathExists(data_.Path("Trash/info/snare.aif.trashinfo")));
  EXPECT_FALSE(PathExists(samples_.Path("kick.aif")));
  SetFileFaultPlan({.otherFileSystem = true});
  SelectRows({0});
  PostKey(27);
  EXPECT_EQ(AlertsShown([] { TrashSampleFiles(8); }), 1);
  SetFileFaultPlan({});
  EXPECT_EQ(LastNoteAlertCode(), kTrashFailedAlert);
  EXPECT_EQ(Names(), std::vector<std::string>{"hat.aif"});
  EXPECT_TRUE(PathExists(samples_.Path("hat.aif")));
}

// Rename through the dialog: the file, its entry, its Load zone's and its Preset's names and its
// row follow.
TEST_F(SampleFileActionsTest, RenameRefreshesTheEntryItsZonesPresetsAndItsRow) {
  SampleFileRecord* entry = Add(Aiff("take.aif"));
  ASSERT_NE(entry, nullptr);
  ZoneRecord* zone = NewZone(kZoneLoad);
  zone->loadFileNumber = 1;
  zone->loadFile = entry;
  PresetRecord* preset = LinkedPreset(6, 1);
  SetField(preset->sampleFileName, "take.aif");
  RebuildSampleLibraryList();
  for (const char c : std::string("Kick.aif\r")) PostKey(static_cast<uint8_t>(c));
  RenameSampleFileButton(7);
  EXPECT_TRUE(PathExists(samples_.Path("Kick.aif")));
  EXPECT_EQ(Names(), std::vector<std::string>{"Kick.aif"});
  EXPECT_EQ(std::string(zone->loadFileName), "Kick.aif");
  EXPECT_EQ(std::string(preset->sampleFileName), "Kick.aif");
  EXPECT_EQ(preset->sampleFile, entry);
  EXPECT_NE(Rows()[0].find("Kick.aif"), std::string::npos);
  Entry("other", 100);
  RebuildSampleLibraryList();
  SelectRows({0, 1});
  EXPECT_EQ(AlertsShown([] { RenameSampleFileButton(7); }), 1);
  EXPECT_EQ(LastNoteAlertCode(), kOneSelectionAlert);
}

// Location: the path in the Location window; a missing entry is asked for, and stays missing
// when that is cancelled.
TEST_F(SampleFileActionsTest, LocationShowsThePathOrAsksForAMissingFile) {
  SampleFileRecord* entry = Add(Aiff("where.aif"));
  ASSERT_NE(entry, nullptr);
  std::string text;
  EXPECT_EQ(BuildSampleFilePath(*entry, text), 0);
  EXPECT_EQ(text, samples_.Path("where.aif"));
  SetListLastClick(gSampleList, 0);
  HideWindow(gLocationWindow);
  ShowSampleFileLocation(6);
  EXPECT_TRUE(IsWindowVisible(gLocationWindow));
  HideWindow(gLocationWindow);
  entry->missing = 1;
  ChooseFiles({});
  ShowSampleFileLocation(6);
  EXPECT_EQ(entry->missing, 1) << "cancelled";
  ChooseFiles({Aiff("found.aif")});
  ShowSampleFileLocation(6);
  EXPECT_EQ(entry->missing, 0);
  EXPECT_EQ(Names(), std::vector<std::string>{"found.aif"});
  EXPECT_FALSE(IsWindowVisible(gLocationWindow));
}

// Preview from disk: a stereo and a mono AIFF and a Sound Designer II file with and without its
// channel text queue their frames with their channels; a second start stops the first.
TEST_F(SampleFileActionsTest, PreviewPlaysTheSelectedFileAndASecondStartStops) {
  ASSERT_NE(Add(Aiff("stereo.aif", 1000, 2)), nullptr);
  ASSERT_NE(Add(Aiff("mono.aif", 700, 1)), nullptr);
  for (const bool withText : {false, true}) {
    const std::string name = withText ? "sd2 stereo" : "sd2 mono";
    int fd = -1;
    ASSERT_EQ(CreateFileExclusive(samples_.File(name), fd), 0);
    ASSERT_EQ(WriteFully(fd, std::vector<uint8_t>(1200, 0x11)), 0);
    CloseFile(fd);
    if (withText) ASSERT_EQ(WriteSd2Resources(samples_.File(name)), 0);
    else ASSERT_EQ(SetFileTypeAndCreator(samples_.File(name), kTypeSd2f, kCreatorSd2a), 0);
    ASSERT_NE(Add(samples_.Path(name)), nullptr) << name;
  }
  const struct {
    int32_t index;
    int32_t channels;
  } cases[] = {{0, 2}, {1, 1}, {2, 1}, {3, 2}};
  for (const auto& c : cases) {
    SelectSampleRow(RowOf(c.index));
    PreviewSampleFile();
    EXPECT_EQ(gPreviewActive.load(), 1) << c.index;
    EXPECT_EQ(PaneOf(kSampleLibraryWindow, kSamplePreviewPane)->state, kPaneHilited);
    const int32_t frames = gSampleFiles[c.index]->bytesPerChannel / 2;
    EXPECT_GT(frames, 0);
    EXPECT_EQ(QueuedPreview(), std::make_pair(frames, c.channels)) << c.index;
    PreviewSampleFile();
    EXPECT_EQ(gPreviewActive.load(), 0);
    EXPECT_EQ(PaneOf(kSampleLibraryWindow, kSamplePreviewPane)->state, kPaneNormal);
  }
  // A preview that ends by itself: the periodic refresh draws pane 5 normal again.
  PreviewSampleFile();
  ASSERT_EQ(PaneOf(kSampleLibraryWindow, kSamplePreviewPane)->state, kPaneHilited);
  StopPreview();
  RefreshSampleLibrary();
  EXPECT_EQ(PaneOf(kSampleLibraryWindow, kSamplePreviewPane)->state, kPaneNormal);
  SelectRows({0, 1});
  EXPECT_EQ(AlertsShown([] { PreviewSampleFile(); }), 1);
  EXPECT_EQ(LastNoteAlertCode(), kOneSelectionAlert);
  EXPECT_EQ(gPreviewActive.load(), 0);
}

}  // namespace
