// What the menus hold: the bar's menus and the pop-up menus with their texts, styles, enabled
// states and counts, and library names entering their menus literally at their offsets.
#include "app/menus/MenuBar.h"
#include "app/menus/PopupMenus.h"
#include "data/hooks/DataUiHooks.h"
#include "data/libraries/ClearLibraries.h"
#include "data/records/ControllerDefaults.h"
#include "data/records/EnvelopeDefaults.h"
#include "data/records/PatternDefaults.h"
#include "data/records/PatternRecord.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/drawing/Text.h"
#include "tests/app/menus/MenuFixture.h"

namespace {

// Reads the menus back by count, text, face and enabled state, first as the fixture leaves them
// and then after library names or records are added and removed. A library menu is a block of
// fixed items followed by the library's names, so the first name stands at the fixed count plus
// one: item 4 in a menu with three fixed items. The tests that create records call
// ClearAllLibraries before and after, because the libraries are globals and a leftover record
// would shift these numbers.
TEST_F(MenuTest, MenusHoldTheirItemsAtTheirNumbers) {
  // Each row checks one item together with the size of its whole menu, so an item added or lost
  // elsewhere in that menu shows up even when the named item still fits.
  struct Case {
    int16_t menu;
    int16_t count;
    int16_t item;
    const char* text;
    int16_t face;
    bool enabled;
  };
  const Case cases[] = {
      {kAppleMenuId, 3, 3, "Preferences...", 0, true},
      {kFileMenuId, 15, 13, "Current: 000", 0, false},
      {kFileMenuId, 15, 15, "Quit", 0, true},
      {kEditMenuId, 22, 22, "Clear Output Buffer", 0, true},
      {kSettingsMenuId, 7, 2, "Pitch Range...", 0, true},
      {kPresetsMenuId, 7, 7, "Delete Preset", 0, true},
      {kWindowsMenuId, 26, 26, "Meta Control", 0, true},
      {kOptionsMenuId, 13, 12, "Show Window Toolbar", 0, true},
      {kEnvironmentMenuId, 5, 5, "Environment 1", 0, true},
      {kSaveLibraryAsMenuId, 8, 8, "Midi Snapshot Library...", 0, true},
      {141, 3, 3, "Rotary", 0, true},
      {kTableMenuIgnoreId, 5, 4, "Ignore", kBoldFace, true},
      {kTableMenuIgnoreId, 5, 5, "None", kUnderlineFace, true},
      {kTableMenuDynamicId, 6, 6, "Dynamic", kBoldFace, true},
      {kChooseTableMenuId, 4, 3, "-", 0, false},
      {kEnvelopeMenuId, 3, 1, "New Envelope...", 0, true},
      {kElementMenuId, 3, 2, "Delete Element", 0, true},
      {kMidiSnapshotMenuId, 3, 2, "Edit Snapshot...", 0, true},
      {kPatternControlMenuId, 9, 9, "Direction", 0, true},
      {kControllerMenuId, 3, 1, "New Controller...", 0, true},
      {kSampleBankMenuId, 1, 1, "A: 1-512", 0, true},
      {kInputChannelMenuId, 5, 5, "Right only", 0, true},
      {kOutputSelectMenuId, 4, 1, "A: 1 + 2", 0, true},
      {kInputSelectMenuId, 4, 4, "D", 0, true},
      {kZoneMenuId, 2, 1, "Select Zone Link", kBoldFace, false},
      {kSnapSetMenuId, 128, 128, "Snap Set 128", 0, true},
      {kNumbersMenuId, 127, 127, "127", 0, true},
      {kNotesMenuId, 128, 1, "0", 0, true},
      {kPolyPressMenuId, 128, 128, "127", 0, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CountMenuItems(c.menu), c.count) << c.menu;
    EXPECT_EQ(GetMenuItemText(c.menu, c.item), c.text) << c.menu << "/" << c.item;
    // For a divider only the count and the text are checked; the face and enabled columns of its
    // row are not read.
    if (c.text[0] != '-') {
      EXPECT_EQ(GetItemStyle(c.menu, c.item), c.face) << c.menu << "/" << c.item;
      EXPECT_EQ(IsMenuItemEnabled(c.menu, c.item), c.enabled) << c.menu << "/" << c.item;
    }
  }
  // The command character is stored as a capital, although the typed key may be lower case.
  EXPECT_EQ(GetItemCmd(kFileMenuId, 15), 'Q');
  EXPECT_EQ(GetItemCmd(kEditMenuId, 1), 'Z');
}

TEST_F(MenuTest, LibraryNamesEnterLiterallyAfterTheFixedItems) {
  // These characters have a meaning in Menu Manager item strings: ; separates items, ( disables, /
  // gives a command key, < a style, ^ an icon and ! a mark. Read that way, this name would split
  // after "a" and make two items.
  const char* name = "a;b(c/d<B^e!f-";
  struct Case {
    LibraryMenu library;
    // One library can feed several menus, and both lists run in the same order. Tables feeds three
    // menus with 5, 6 and 4 fixed items, so its first name is item 6, 7 and 5 in them.
    std::initializer_list<int16_t> menus;
    std::initializer_list<int16_t> fixedItems;  // the count of fixed items of each menu
  };
  const Case cases[] = {
      {LibraryMenu::Tables, {kTableMenuIgnoreId, kTableMenuDynamicId, kChooseTableMenuId}, {5, 6, 4}},
      {LibraryMenu::Envelopes, {kEnvelopeMenuId}, {3}},
      {LibraryMenu::Patterns, {kPatternMenuId}, {3}},
      {LibraryMenu::Controllers, {kControllerMenuId}, {3}},
      {LibraryMenu::MidiSnapshots, {kMidiSnapshotMenuId}, {3}},
      {LibraryMenu::Zones, {kZoneMenuId}, {2}},
  };
  for (const Case& c : cases) {
    AppendLibraryMenuItem(c.library, "first");
    // The awkward name goes between two plain ones, so a split or dropped item moves "third" from
    // its place.
    AppendLibraryMenuItem(c.library, name);
    AppendLibraryMenuItem(c.library, "third");
    auto fixed = c.fixedItems.begin();
    for (int16_t menu : c.menus) {
      // The iterator over the fixed counts advances in step with the menus; leaving it behind
      // would check a menu against another one's count.
      const int16_t first = static_cast<int16_t>(*fixed++ + 1);
      // Three names end at first + 2. A wrong count stops the test here, since the item numbers
      // read below would then mean nothing.
      ASSERT_EQ(CountMenuItems(menu), first + 2) << menu;
      EXPECT_EQ(GetMenuItemText(menu, first), "first") << menu;
      EXPECT_EQ(GetMenuItemText(menu, first + 1), name) << menu;
      // A "(" taken as a command would disable the item and "<B" would make it bold; this check
      // and the next one catch that.
      EXPECT_TRUE(IsMenuItemEnabled(menu, first + 1)) << menu;
      EXPECT_EQ(GetItemStyle(menu, first + 1), 0) << menu;
      EXPECT_EQ(GetMenuItemText(menu, first + 2), "third") << menu;
    }
    DeleteLibraryMenuItems(c.library, 3);
    // The loop above has run the iterator to its end, so it starts again for the second pass.
    fixed = c.fixedItems.begin();
    for (int16_t menu : c.menus) EXPECT_EQ(CountMenuItems(menu), *fixed++) << menu;
  }
}

TEST_F(MenuTest, TheBankAndElementMenusAreRebuiltWhole) {
  const char* const banks[] = {"B: 513-1024", "C: 1025-1536"};
  SetSampleBankItems(banks);
  // The same call twice must replace the banks, not add to them: one fixed item and two banks make
  // 3, where appending would make 5.
  SetSampleBankItems(banks);
  ASSERT_EQ(CountMenuItems(kSampleBankMenuId), 3);
  EXPECT_EQ(GetMenuItemText(kSampleBankMenuId, 3), "C: 1025-1536");
  // An empty list takes out the added banks and leaves the fixed first item.
  SetSampleBankItems({});
  EXPECT_EQ(CountMenuItems(kSampleBankMenuId), 1);

  // With the libraries empty, the default Pattern becomes index 0 and its name the first after the
  // three fixed items, which is item 4.
  ClearAllLibraries();
  // Must succeed before going on, because gPatterns[0] is dereferenced below.
  ASSERT_TRUE(CreateDefaultPattern());
  EXPECT_EQ(GetMenuItemText(kPatternMenuId, 4), "Simple Pattern");
  EXPECT_EQ(GetMenuItemText(kElementMenuId, 4), "Element 1");
  // Takes "Element 1" out again, so the refill starts from the three fixed items. With
  // elementCount at 3 the menu then ends at item 3 + 3 = 6, "Element 3".
  ClearElementMenu(0);
  gPatterns[0]->elementCount = 3;
  const int32_t elements = 3;
  FillElementMenu(0);
  ASSERT_EQ(CountMenuItems(kElementMenuId), 3 + elements);
  EXPECT_EQ(GetMenuItemText(kElementMenuId, 3 + elements), "Element " + std::to_string(elements));
  ClearElementMenu(0);
  EXPECT_EQ(CountMenuItems(kElementMenuId), 3);
  // Valid indexes end at gPatternCount - 1, so this one names no Pattern and the menu must keep
  // its three fixed items.
  FillElementMenu(gPatternCount);  // no such Pattern
  EXPECT_EQ(CountMenuItems(kElementMenuId), 3);
  ClearAllLibraries();
}

TEST_F(MenuTest, TheDefaultCreatorsPutTheirItemsInTheMenus) {
  // Emptied first, so that the items made by the two creators begin at number 4 in their menus.
  ClearAllLibraries();
  InstallOnOffEnvelope();
  InitControllerLibrary();
  EXPECT_EQ(GetMenuItemText(kEnvelopeMenuId, 4), "On Off");
  // One item for each controller record. The count is asserted before the first name is read at
  // its number.
  ASSERT_EQ(CountMenuItems(kControllerMenuId), 3 + gControllerCount);
  EXPECT_EQ(GetMenuItemText(kControllerMenuId, 4), "M.Wheel") << "the menu shows the short name";
  ClearAllLibraries();
}

}  // namespace
