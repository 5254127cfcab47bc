// The Options toggles: each one's setting, mark or text and gSetupChanged; a second toggle
// restores; the settings survive the preferences written and read back; start-up's marks.
#include "app/menus/MenuBar.h"
#include "app/menus/MenuCommands.h"
#include "app/menus/OptionsToggles.h"
#include "app/toolbar/Toolbar.h"
#include "data/setup/PreferenceSettings.h"
#include "data/setup/Preferences.h"
#include "data/setup/SetupChanged.h"
#include "engine/voices/FollowPlayed.h"
#include "platform/ui/controls/Menus.h"
#include "tests/app/menus/MenuFixture.h"

namespace {

// Toggles each Options item through DoMenuCommand and compares the setting, its live copy and what
// the menu shows. The settings live in different places, namely the preferences record, plain
// globals, atomics and a window's visibility, so a row holds getter functions that are called
// afresh at each check. ExpectShown does the comparing for both tests and goes by the check mark
// when textOn is null, otherwise by the item's text. Such a text names what the next choice will
// do: with the Toolbar shown it reads "Hide Window Toolbar".
struct Toggle {
  int16_t item;
  int32_t (*setting)();
  int32_t (*copy)();   // the live copy that follows it; nullptr for none
  const char* textOn;  // nullptr: shown by the check mark
  const char* textOff;
  bool marksSetupChanged;
};

int32_t Release() { return gPreferences.releaseOnPresetChange; }
// The atomic copy kept beside the preference. It has to agree after each toggle, so a command that
// changes the preference alone fails.
int32_t ReleaseCopy() { return gReleaseOnPresetChange.load(); }
int32_t Write() { return gPreferences.writeRecordings; }
int32_t SaveBuffer() { return gPreferences.saveSampleBufferWithSetup; }
int32_t Follow() { return gPreferences.windowsFollowLayer; }
int32_t FollowCopy() { return gFollowPlayedLayer.load(); }
int32_t Colours() { return gSampleZoneColouring; }
int32_t Cursor() { return gShowPlayCursor; }
int32_t Sliders() { return gPreferences.slidersFollowMidi; }
int32_t SmallNames() { return gPreferences.smallControllerNames; }
int32_t SmallNamesCopy() { return gSmallControllerNames; }
int32_t Length() { return gPreferences.showLengthInKSamples; }
int32_t ToolbarShown() { return gPreferences.toolbarShown; }
// The window's real visibility serves as the live copy, so changing the preference without showing
// or hiding the Toolbar is caught.
int32_t ToolbarVisible() { return IsWindowVisible(gToolbarWindow) ? 1 : 0; }
// The sense is reversed: nonzero means that the protection is off, which is why this row's "on"
// text offers to enable it.
int32_t Overload() { return gOverloadProtectionOff.load(); }

// Rows 6, 7, 9, 12 and 13 must leave gSetupChanged at 0; the others must set it to 1.
const Toggle kToggles[] = {
    {1, Release, ReleaseCopy, nullptr, nullptr, true},
    {2, Write, nullptr, nullptr, nullptr, true},
    {3, SaveBuffer, nullptr, nullptr, nullptr, true},
    {5, Follow, FollowCopy, nullptr, nullptr, true},
    {6, Colours, nullptr, nullptr, nullptr, false},
    {7, Cursor, nullptr, nullptr, nullptr, false},
    {8, Sliders, nullptr, nullptr, nullptr, true},
    {9, SmallNames, SmallNamesCopy, nullptr, nullptr, false},
    {11, Length, nullptr, "Show Length in Seconds", "Show Length in kSamples", true},
    {12, ToolbarShown, ToolbarVisible, "Hide Window Toolbar", "Show Window Toolbar", false},
    {13, Overload, nullptr, "Enable Processor Overload Protection", "Disable Processor Overload Protection", false},
};

void ExpectShown(const Toggle& t, bool on) {
  // Settings are compared as zero or nonzero, so a stored value other than 1 still counts as on.
  EXPECT_EQ(t.setting() != 0, on) << t.item;
  if (t.copy != nullptr) {
    EXPECT_EQ(t.copy() != 0, on) << t.item;
  }
  if (t.textOn == nullptr) {
    EXPECT_EQ(GetItemMark(kOptionsMenuId, t.item), on ? kCheckMark : kNoMark) << t.item;
  } else {
    EXPECT_EQ(GetMenuItemText(kOptionsMenuId, t.item), on ? t.textOn : t.textOff) << t.item;
  }
}

TEST_F(MenuTest, EachToggleFlipsItsSettingAndShowsIt) {
  // Brings the marks and texts into line with the current settings before the first comparison.
  ShowOptionsFromSettings();
  for (const Toggle& t : kToggles) {
    // The starting state is read, not assumed, so the loop holds whichever way a setting begins.
    const bool wasOn = t.setting() != 0;
    // The Toolbar row is first checked after its toggle; its setting, text and visibility need not
    // agree before that.
    if (t.item != 12) ExpectShown(t, wasOn);
    // Cleared for each row, so a 1 left by an earlier toggle cannot pass for this one's.
    gSetupChanged = 0;
    DoMenuCommand(kOptionsMenuId, t.item);
    ExpectShown(t, !wasOn);
    EXPECT_EQ(gSetupChanged, t.marksSetupChanged ? 1 : 0) << t.item;
    DoMenuCommand(kOptionsMenuId, t.item);
    ExpectShown(t, wasOn);
  }
  // The record has not been taken since the set-up, so this covers the whole test in order. The
  // text size goes to 10 and back to 12 as the second toggle undoes the first.
  EXPECT_EQ(TakeCalls(), "SetControllerPaneTextSize 12 DrawSampleWaveform DrawSampleWaveform "
                         "SetControllerPaneTextSize 10 SetControllerPaneTextSize 12");
}

TEST_F(MenuTest, ToggledSettingsSurviveThePreferences) {
  for (int16_t item : {1, 2, 3, 5, 8, 9, 11}) DoMenuCommand(kOptionsMenuId, item);
  // A copy by value, taken before gPreferences is wiped below, to compare with what is read back.
  const PreferencesRecord toggled = gPreferences;
  gPreferencesLoaded = 1;
  ASSERT_EQ(WritePreferences(), 0);
  // Wiped after writing, so the toggled values can only return through ReadPreferences.
  gPreferences = PreferencesRecord{};
  ReadPreferences();
  EXPECT_EQ(gPreferences.releaseOnPresetChange, toggled.releaseOnPresetChange);
  EXPECT_EQ(gPreferences.writeRecordings, toggled.writeRecordings);
  EXPECT_EQ(gPreferences.saveSampleBufferWithSetup, toggled.saveSampleBufferWithSetup);
  EXPECT_EQ(gPreferences.windowsFollowLayer, toggled.windowsFollowLayer);
  EXPECT_EQ(gPreferences.slidersFollowMidi, toggled.slidersFollowMidi);
  EXPECT_EQ(gPreferences.smallControllerNames, toggled.smallControllerNames);
  EXPECT_EQ(gPreferences.showLengthInKSamples, toggled.showLengthInKSamples);
  SetInitialMenuState();
  // Items 6 and 7 are plain globals outside the preferences record and get fixed expectations
  // below. Item 11 shows a text instead of a mark and is checked on its own.
  for (const Toggle& t : kToggles)
    if (t.item <= 9 && t.item != 6 && t.item != 7) ExpectShown(t, t.setting() != 0);
  EXPECT_EQ(GetItemMark(kOptionsMenuId, 3), kNoMark) << "saving the buffer is on by default, toggled off";
  EXPECT_EQ(GetMenuItemText(kOptionsMenuId, 11), "Show Length in Seconds");
  EXPECT_EQ(GetItemMark(kOptionsMenuId, 7), kCheckMark);
  EXPECT_EQ(GetItemMark(kOptionsMenuId, 6), kNoMark);
  EXPECT_FALSE(IsMenuItemEnabled(kEditMenuId, 20));
  EXPECT_FALSE(IsMenuItemEnabled(kEnvironmentMenuId, 3));
}

}  // namespace
