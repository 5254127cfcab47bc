// The Sample Library's list: row texts in both units with their marks, the two orders, banks of
// 512 with their pop-up items, the selection following its file, and the window's keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/menus/PopupMenus.h"
#include "data/records/PresetRecord.h"
#include "data/records/ZoneRecord.h"
#include "data/setup/Preferences.h"
#include "tests/ui/libraries/SampleLibraryFixture.h"
#include "ui/libraries/SampleFileRemoval.h"
#include "ui/libraries/SampleLibraryKeys.h"

namespace {

std::string Padded(const std::string& name) { return name + std::string(name.size() < 31 ? 31 - name.size() : 0, ' '); }

TEST_F(SampleLibraryTest, RowsShowMarksNamesAndLengthsInEitherUnit) {
  const std::string longName(70, 'n');
  Entry("plain", 88200);                      // one second
  Entry("stereo used", 2 * 88200 + 44100, 2);  // 2.5 seconds
  Entry("gone", 2048 * 43, 1, true);
  Entry("gone used", 90000, 2, true);
  Entry(longName, 10);
  auto* zone = static_cast<ZoneRecord*>(AllocClear(sizeof(ZoneRecord)));
  gZones[gZoneCount++] = zone;
  zone->play.type = kZoneLoad;
  zone->loadFileNumber = 2;
  PresetRecord* preset = static_cast<PresetRecord*>(AllocClear(sizeof(PresetRecord)));
  preset->sampleFileNumber = 4;
  gPresets[5] = preset;
  gPreferences.showLengthInKSamples = 0;
  RebuildSampleLibraryList();
  const std::string shownLong(63, 'n');
  EXPECT_EQ(Rows(), (std::vector<std::string>{
                        "-  " + Padded("gone") + "  0: 0: 0:998",
                        "\xbf\xb0 " + Padded("gone used") + "  0: 0: 1: 20",
                        "   " + shownLong + "  0: 0: 0:  0",
                        "   " + Padded("plain") + "  0: 0: 1:  0",
                        "\xa5\xb0 " + Padded("stereo used") + "  0: 0: 2:500",
                    }));
  gPreferences.showLengthInKSamples = 1;
  RebuildSampleLibraryList();
  EXPECT_EQ(Rows()[0], "-  " + Padded("gone") + " 43");
  EXPECT_EQ(Rows()[3], "   " + Padded("plain") + " 43");
  gPreferences.showLengthInKSamples = 0;
}

TEST_F(SampleLibraryTest, FormatSecondsPadsWithBlanks) {
  const struct {
    float seconds;
    const char* text;
  } cases[] = {{61.5f, " 0: 1: 1:500"}, {1.0f, " 0: 0: 1:  0"}, {3723.25f, " 1: 2: 3:250"}, {0.0f, " 0: 0: 0:  0"}};
  for (const auto& c : cases) EXPECT_EQ(FormatSeconds(c.seconds), c.text) << c.seconds;
}

// Names fold A..Z only and compare as unsigned bytes: "_" (0x5F) before letters, a prefix
// first, equal names in library order; lengths shortest first, ties in library order. The
// selected file stays selected through both orders.
TEST_F(SampleLibraryTest, BothOrdersKeepTiesAndTheSelectedFile) {
  Entry("abc", 300);
  Entry("b", 100);
  Entry("Abc", 100);
  Entry("_x", 300);
  Entry("ab", 200);
  Entry("\xc3\xa4", 50);  // stored as Mac Roman 0x8A, which sorts by its byte, after ASCII
  RebuildSampleLibraryList();
  const auto shown = [] {
    std::vector<std::string> names;
    for (int32_t p = 0; p < gSampleFileCount; ++p) names.push_back(Names()[static_cast<size_t>(gSampleSortIndex[p])]);
    return names;
  };
  EXPECT_EQ(shown(), (std::vector<std::string>{"_x", "ab", "abc", "Abc", "b", "\x8a"}));
  EXPECT_EQ(CompareSampleNames(0, 2), 0);
  SelectSampleRow(4);  // "b"
  SortSamplesBySize(11);
  EXPECT_EQ(shown(), (std::vector<std::string>{"\x8a", "b", "Abc", "ab", "abc", "_x"}));
  EXPECT_EQ(gSelectedSampleRow, 1);
  EXPECT_TRUE(ListCellSelected(gSampleList, 1));
  EXPECT_EQ(PaneOf(kSampleLibraryWindow, kSortBySizePane)->state, kPaneHilited);
  EXPECT_EQ(PaneOf(kSampleLibraryWindow, kSortByNamePane)->state, kPaneNormal);
  SortSamplesByName(10);
  EXPECT_EQ(gSelectedSampleRow, 4);
  EXPECT_EQ(SelectedSampleRows(), std::vector<int16_t>{4});
  CaptureWindow(kSampleLibraryWindow, "sample-library-sorted");
}

// Banks of 512: 1000 files show 512 and 488 rows with items A and B; exactly 512 files give item
// B with an empty bank, which the list never shows; removals that empty the shown bank show the
// last bank with rows, its label drawn.
TEST_F(SampleLibraryTest, BanksFollowTheCountAndNeverShowPositionsPastIt) {
  for (int i = 0; i < 1000; ++i) Entry("f" + std::to_string(1000 + i), 2 * i);
  ResetSampleBankItems();
  RebuildSampleLibraryList();
  EXPECT_EQ(MenuItems(kSampleBankMenuId, 1), (std::vector<std::string>{"A: 1-512", "B: 513-1024"}));
  EXPECT_EQ(Rows().size(), 512u);
  gSelectedSampleRow = 500;
  WhenPopUpOpens([](QMenu* menu) {
    menu->setActiveAction(menu->actions().at(1));
    QTest::keyClick(menu, Qt::Key_Return);
  });
  ChooseSampleBank(kSampleBankPane);
  EXPECT_EQ(gSampleBankStart, 512);
  EXPECT_STREQ(gSampleBankLabel, "B");
  EXPECT_EQ(Rows().size(), 488u);
  EXPECT_EQ(gSelectedSampleRow, 487) << "the row number is kept inside the bank";
  EXPECT_EQ(gSampleFiles[gSampleSortIndex[512 + 487]]->selected, 1);
  SelectAllSampleFiles();
  EXPECT_EQ(SelectedSampleRows().size(), 488u);
  RemoveSampleFiles();
  EXPECT_EQ(gSampleFileCount, 512);
  EXPECT_EQ(gSampleBankStart, 0);
  EXPECT_STREQ(gSampleBankLabel, "A");
  EXPECT_EQ(Rows().size(), 512u);
  EXPECT_EQ(MenuItems(kSampleBankMenuId, 1), (std::vector<std::string>{"A: 1-512", "B: 513-1024"}));
}

TEST_F(SampleLibraryTest, KeysStepSelectByLetterAndPassTheRestOn) {
  Entry("kick", 100);
  Entry("Mallet", 100);
  Entry("snare", 100);
  RebuildSampleLibraryList();
  EXPECT_TRUE(SampleLibraryKeyDown('m'));
  EXPECT_EQ(gSelectedSampleRow, 1);
  EXPECT_EQ(ListLastClick(gSampleList), 1);
  EXPECT_FALSE(SampleLibraryKeyDown('z')) << "no name begins with z";
  EXPECT_EQ(gSelectedSampleRow, 1);
  EXPECT_TRUE(SampleLibraryKeyDown(31));
  EXPECT_TRUE(SampleLibraryKeyDown(31));
  EXPECT_EQ(gSelectedSampleRow, 2) << "the last row stays";
  EXPECT_EQ(gSampleFiles[2]->selected, 1);
  EXPECT_EQ(gSampleFiles[1]->selected, 0);
  EXPECT_TRUE(SampleLibraryKeyDown(30));
  EXPECT_EQ(gSelectedSampleRow, 1);
  EXPECT_TRUE(SampleLibraryKeyDown(8));
  EXPECT_EQ(Names(), (std::vector<std::string>{"kick", "snare"}));
}

}  // namespace
