// Environments: New up to nine, Store, Delete at several positions with the question answered
// by key, selection with the ranks and geometry it leaves, placements clamped to the desktop,
// the cascade reset, and the Command-Control digits.
#include "app/MainEventLoop.h"
#include "app/menus/MenuBar.h"
#include "app/menus/MenuCommands.h"
#include "app/toolbar/Toolbar.h"
#include "data/hooks/DataUiHooks.h"
#include "data/records/PresetRecord.h"
#include "data/setup/EnvironmentList.h"
#include "data/setup/SetupChanged.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/events/Events.h"
#include "tests/app/menus/MenuFixture.h"

namespace {

// Checks the Environment list through what it leaves in the menu, the Toolbar, the stored
// placements and the windows themselves. The fixture turns menu marks and button looks into short
// strings, so one comparison covers a whole row. The tests share the global gEnvironments and
// start from a single Environment, which the helpers build on. Commands run synchronously, so a
// key that answers a question must be queued before the command that asks it.
class EnvironmentTest : public MenuTest {
 protected:
  // The Environments' items as marks: '*' for the bullet, 'o' for none.
  static std::string Items() {
    std::string s;
    for (int16_t i = kFirstEnvironmentItem; i <= CountMenuItems(kEnvironmentMenuId); ++i)
      s += GetItemMark(kEnvironmentMenuId, i) == kBulletMark ? '*' : 'o';
    return s;
  }
  // The Environment buttons' looks: 'p' pressed, 'n' normal, 'd' disabled.
  static std::string Buttons() {
    std::string s;
    for (int e = 0; e < kEnvironmentButtons; ++e) {
      const uint8_t look = gToolbarButtonLooks[kWindowButtons + e];
      s += look == kButtonPressed ? 'p' : look == kButtonDisabled ? 'd' : 'n';
    }
    return s;
  }
  // Makes `count` Environments; Environment e's Setup window stands at left 100 + 10 e.
  static void MakeEnvironments(int count) {
    // Starts at 1 because one Environment already exists; calling this on a longer list would make
    // too many. The newest one is current afterwards.
    for (int e = 1; e < count; ++e) NewEnvironment();
    // Changes the stored records only; no window is moved here.
    for (int e = 0; e < count; ++e) gEnvironments.environments[e][kSetupWindow].left = static_cast<int16_t>(100 + 10 * e);
  }
  // Key 13, Return, accepts the question and 27, Escape, cancels it.
  static void Answer(uint8_t key) { PostEvent(EventRecord{kKeyDown, key, 0, {}, 0}); }
};

TEST_F(EnvironmentTest, NewMakesUpToNineAndMarksTheNewOne) {
  EXPECT_EQ(Items(), "*");
  EXPECT_FALSE(IsMenuItemEnabled(kEnvironmentMenuId, 3));
  gPresetModified = 0;
  NewEnvironment();
  EXPECT_EQ(Items(), "o*");
  EXPECT_EQ(Buttons(), "np" "ddddddd");
  EXPECT_TRUE(IsMenuItemEnabled(kEnvironmentMenuId, 3));
  EXPECT_EQ(gPresetModified.load(), 1);
  // Two exist already, so seven of these nine calls reach the limit and the last two must change
  // nothing.
  for (int i = 0; i < 9; ++i) NewEnvironment();
  EXPECT_EQ(gEnvironments.count, 9);
  EXPECT_EQ(gEnvironments.current, 8);
  EXPECT_EQ(Items(), "oooooooo*");
  // Environment items follow four fixed ones, so the ninth is item 13.
  EXPECT_EQ(GetMenuItemText(kEnvironmentMenuId, 13), "Environment 9");
  EXPECT_EQ(Buttons(), "nnnnnnnnp");
}

TEST_F(EnvironmentTest, DeleteKeepsTheIndexOrStepsBackFromTheLast) {
  struct Case {
    int count;
    int current;
    uint8_t answer;
    int currentAfter;
    int leftAfter;  // the current Environment's Setup window afterwards
    const char* items;
  };
  // The left edge identifies the survivor. Deleting index 0 of four leaves 110, 120 and 130, so
  // index 0 now reads 110.
  const Case cases[] = {
      {4, 1, 13, 1, 120, "o*o"},  // the former Environment 3 takes its place
      {3, 2, 13, 1, 110, "o*"},   // the last one: the one before becomes current
      {4, 0, 13, 0, 110, "*oo"},
      {3, 1, 27, 1, 110, "o*o"},  // cancelled: nothing changes
  };
  for (const Case& c : cases) {
    // Each case needs a list of one again, since MakeEnvironments adds count - 1 to what is there.
    InitEnvironments();
    MakeEnvironments(c.count);
    SelectEnvironment(c.current);
    Answer(c.answer);
    DoMenuCommand(kEnvironmentMenuId, 3);
    EXPECT_EQ(gEnvironments.current, c.currentAfter) << c.count << "/" << c.current;
    EXPECT_EQ(Items(), c.items) << c.count << "/" << c.current;
    EXPECT_EQ(gEnvironments.environments[gEnvironments.current][kSetupWindow].left, c.leftAfter);
    // Names follow position, not the record: after one of four is deleted, item 7 is the last and
    // reads "Environment 3".
    EXPECT_EQ(GetMenuItemText(kEnvironmentMenuId, static_cast<int16_t>(4 + gEnvironments.count)),
              "Environment " + std::to_string(gEnvironments.count));
  }
  InitEnvironments();
  EXPECT_FALSE(IsMenuItemEnabled(kEnvironmentMenuId, 3));
}

TEST_F(EnvironmentTest, SelectingShowsTheArrangementWithItsRanks) {
  MakeEnvironments(3);
  for (WindowPlacement& p : gEnvironments.environments[1]) p = WindowPlacement{200, 300, 0, 0, kClosedRank, 0};
  gEnvironments.environments[1][kZoneEditorWindow] = WindowPlacement{150, 250, 0, 0, 0, 1};
  // The stored ranks 0, 2 and 4 have gaps; selecting must close them up to 0, 1 and 2 in the same
  // order.
  gEnvironments.environments[1][kSetupWindow] = WindowPlacement{120, 220, 0, 0, 4, 1};
  gEnvironments.environments[1][kStatusWindow] = WindowPlacement{130, 230, 0, 0, 2, 1};
  // Opens a window that Environment 1 keeps closed, so the selection has something to hide.
  ShowWindowInFront(kMouseControlWindow);
  PresetRecord preset{};
  // Swaps in a local Preset to see the selection recorded in it. The old pointer must go back
  // before the test returns, or the global would point at a dead local.
  PresetRecord* const played = gEditedPreset.exchange(&preset);

  SelectEnvironment(1);
  EXPECT_EQ(Front(), kZoneEditorWindow);
  EXPECT_EQ(gWindows[kZoneEditorWindow].zRank, 0);
  EXPECT_EQ(gWindows[kStatusWindow].zRank, 1);
  EXPECT_EQ(gWindows[kSetupWindow].zRank, 2);
  for (WindowNumber n : {kMouseControlWindow, kPresetsWindow, kSampleEditorWindow}) {
    EXPECT_EQ(gWindows[n].zRank, kClosedRank) << n;
    EXPECT_EQ(gWindows[n].open, 0) << n;
  }
  const Rect r = WindowContentRect(gWindows[kSetupWindow].window);
  EXPECT_EQ(r.left, 220);
  EXPECT_EQ(r.top, 120);
  EXPECT_EQ(preset.environment, 1);
  EXPECT_EQ(Items(), "o*o");
  EXPECT_EQ(Buttons(), "npn" "dddddd");

  // With three Environments 3, 7 and -1 are out of range and ignored, and 1 is already current.
  for (int32_t e : {3, 7, -1, 1}) SelectEnvironmentIfValid(e);
  SelectEnvironment(-1);
  SelectEnvironment(3);
  EXPECT_EQ(gEnvironments.current, 1);
  EXPECT_EQ(Items(), "o*o");
  gEditedPreset.store(played);
}

TEST_F(EnvironmentTest, PlacementsAreClampedToTheDesktopAndWrittenBack) {
  const Rect s = gScreenLimits;
  const Rect setup = WindowContentRect(gWindows[kSetupWindow].window);
  const int16_t width = static_cast<int16_t>(setup.right - setup.left);
  // A reference to the stored record, so the checks below see the clamped values written back to
  // it.
  WindowPlacement& fixed = gEnvironments.environments[0][kSetupWindow];
  // A left of 2000 lies too far right; the window keeps its width and its right edge ends at the
  // screen's.
  fixed = WindowPlacement{static_cast<int16_t>(s.top + 100), 2000, 0, 0, 0, 1};
  PlaceWindow(0, kSetupWindow);
  EXPECT_EQ(fixed.left, s.right - width);
  EXPECT_EQ(WindowContentRect(gWindows[kSetupWindow].window).left, s.right - width);

  WindowPlacement& sizable = gEnvironments.environments[0][kSampleEditorWindow];
  sizable = WindowPlacement{static_cast<int16_t>(s.top + 5), static_cast<int16_t>(s.left + 10), 500, 700, 0, 1};
  PlaceWindow(0, kSampleEditorWindow);
  EXPECT_EQ(sizable.top, s.top + 20);
  // The top moves down 15, from 5 to 20 below the limit, and the height gives up the same 15: 500
  // - 15 = 485.
  EXPECT_EQ(sizable.height, 485);
  const Rect editor = WindowContentRect(gWindows[kSampleEditorWindow].window);
  EXPECT_EQ(editor.top, s.top + 20);
  EXPECT_EQ(editor.bottom - editor.top, 485);

  ResetWindowPositions();
  EXPECT_EQ(gEnvironments.environments[0][kStatusWindow].left, 55);
  EXPECT_EQ(gEnvironments.environments[0][kStatusWindow].top, 75);
  // The reset restores sizes as well as positions, replacing the 700 by 485 left above.
  EXPECT_EQ(sizable.width, 640);
  EXPECT_EQ(sizable.height, 480);
  EXPECT_EQ(WindowContentRect(gWindows[kStatusWindow].window).left, 55);
}

TEST_F(EnvironmentTest, CommandControlDigitsSelectAndControlZeroResets) {
  MakeEnvironments(3);
  // Digits count from 1 and indexes from 0. MakeEnvironments left index 2 current, so reaching 0
  // is a real change.
  HandleKeyDown(EventRecord{kKeyDown, '1', 0, {}, kCommandKey | kControlKey});
  EXPECT_EQ(gEnvironments.current, 0);
  // There is no fifth Environment yet, so the key leaves the selection alone.
  HandleKeyDown(EventRecord{kKeyDown, '5', 0, {}, kCommandKey | kControlKey});
  EXPECT_EQ(gEnvironments.current, 0);
  HandleKeyDown(EventRecord{kKeyDown, 'n', 0, {}, kCommandKey | kControlKey});
  EXPECT_EQ(gEnvironments.count, 4);
  EXPECT_EQ(gEnvironments.current, 3);
  gEnvironments.environments[3][kStatusWindow].left = 400;
  // Control without Command: zero resets the positions of the current Environment, here the new
  // one at index 3.
  HandleKeyDown(EventRecord{kKeyDown, '0', 0, {}, kControlKey});
  EXPECT_EQ(gEnvironments.environments[3][kStatusWindow].left, 55);
}

}  // namespace
