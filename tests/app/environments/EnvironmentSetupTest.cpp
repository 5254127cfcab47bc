// A Setup with three Environments, saved and opened again through the File menu, brings its
// Environments back into the menu and the Toolbar and shows the one its Preset recorded.
#include "app/menus/MenuBar.h"
#include "app/menus/MenuCommands.h"
#include "app/toolbar/Toolbar.h"
#include "data/libraries/ClearLibraries.h"
#include "data/records/PresetRecord.h"
#include "data/setup/DefaultSetup.h"
#include "data/setup/EnvironmentList.h"
#include "data/setup/SetupChanged.h"
#include "platform/files/FileDialogs.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/events/Events.h"
#include "tests/app/menus/MenuFixture.h"

namespace {

// Saves a Setup and opens it again with both file dialogs answered from this path. The test gives
// three Environments distinct window placements and saves them, then cuts the list back to one
// before opening, so the three found afterwards must come from the file. The canned dialog procs
// have to be installed before the first menu command and stay until Open has finished.
std::string gSetupPath;

SaveFileAnswer SaveHere(const SaveFileRequest&) { return SaveFileAnswer{true, gSetupPath, false}; }
OpenFileAnswer OpenThat(const OpenFileRequest&) {
  OpenFileAnswer answer;
  answer.chosen = true;
  answer.paths = {gSetupPath};
  return answer;
}

TEST_F(MenuTest, ThreeEnvironmentsSurviveASetupSavedAndOpened) {
  ClearAllLibraries();
  BuildDefaultSetup();
  NewEnvironment();
  NewEnvironment();
  for (int e = 0; e < 3; ++e) {
    for (WindowPlacement& p : gEnvironments.environments[e]) p = WindowPlacement{100, 100, 0, 0, kClosedRank, 0};
    // The first two fields are top and left, so the Setup window's top tells the Environments
    // apart: 100, 120 and 140.
    gEnvironments.environments[e][kSetupWindow] = WindowPlacement{static_cast<int16_t>(100 + 20 * e), 300, 0, 0, 0, 1};
  }
  gEnvironments.environments[2][kStatusWindow] = WindowPlacement{400, 500, 0, 0, 1, 1};
  gEnvironments.current = 0;
  // The Preset records 2 while the current index is 0, so ending on 2 shows that the Preset
  // decides.
  gCurrentPreset.environment = 2;
  *gPresets[0] = gCurrentPreset;
  gPresetModified = 0;

  gSetupPath = folder_.path + "/Three Rooms";
  FileDialogProcs procs;
  procs.save = SaveHere;
  procs.open = OpenThat;
  SetFileDialogProcs(procs);
  DoMenuCommand(kFileMenuId, 8);

  InitEnvironments();
  ASSERT_EQ(CountMenuItems(kEnvironmentMenuId), 5);
  // With both flags clear there are no unsaved changes to ask about, so the Return posted below is
  // left for the load's note.
  gSetupChanged = 0;
  gPresetModified = 0;
  // No audio memory here: the load's note about the buffer sizes takes a Return.
  PostEvent(EventRecord{kKeyDown, 13, 0, {}, 0});
  DoMenuCommand(kFileMenuId, 2);
  SetFileDialogProcs(FileDialogProcs{});
  EventRecord left;
  // Empties the queue so that no leftover event reaches later code.
  while (TakeInputEvent(left)) {
  }

  EXPECT_EQ(gEnvironments.count, 3);
  EXPECT_EQ(gEnvironments.current, 2);
  ASSERT_EQ(CountMenuItems(kEnvironmentMenuId), 7);
  EXPECT_EQ(GetItemMark(kEnvironmentMenuId, 7), kBulletMark);
  EXPECT_EQ(GetItemMark(kEnvironmentMenuId, 5), kNoMark);
  for (int e = 0; e < kEnvironmentButtons; ++e)
    EXPECT_EQ(gToolbarButtonLooks[kWindowButtons + e], e == 2 ? kButtonPressed : e < 3 ? kButtonNormal : kButtonDisabled)
        << e;
  EXPECT_EQ(WindowContentRect(gWindows[kSetupWindow].window).top, 140);
  EXPECT_EQ(Front(), kSetupWindow);
  EXPECT_NE(gWindows[kStatusWindow].open, 0);
  EXPECT_EQ(gWindows[kStatusWindow].zRank, 1);
  ClearAllLibraries();
}

}  // namespace
