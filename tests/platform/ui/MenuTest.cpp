// Menus by id and item number: the fixed-definition parser, literal names, bad ids, key equivalents
// and choices delivered as events.
#include <QAction>
#include <QMenu>
#include <string>
#include <vector>

#include "platform/ui/controls/Menus.h"
#include "platform/ui/windows/QtDesktop.h"
#include "platform/ui/drawing/Text.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

using MenuTest = DesktopTest;

// Builds menus from compact definition strings and from literal names, then checks them through
// the item calls and through the Qt actions behind them. Menus are addressed by id and items by a
// number counted from 1, so item n is the action at index n - 1; item 0 stands for the whole menu
// when enabling or disabling. A choice, whether made by key or by triggering an action, comes back
// as one number with the menu id in the high 16 bits and the item in the low 16.
struct ItemExpectation {
  std::string text;
  bool enabled;
  int16_t face;
  uint8_t key;
  uint8_t mark;
  bool divider;
};

TEST_F(MenuTest, FixedDefinitionsAreParsedIntoNumberedItems) {
  ASSERT_TRUE(NewMenu(1639, "Len Tables"));
  // Semicolons separate the items, "/" gives a key, "<B" and "<U" a style, "(" disables, "!" puts
  // the next character in as the mark and a lone "-" is a divider. The literal is split after \x12
  // because the C of "Checked" is a hex digit and would be read as part of the escape.
  AppendMenu(1639, "New Table.../N;Edit Table...;-;<BIgnore;<UNone;(<BSelect Zone Link;!\x12" "Checked");
  const std::vector<ItemExpectation> expected = {
      {"New Table...", true, 0, 'N', kNoMark, false},
      {"Edit Table...", true, 0, 0, kNoMark, false},
      {"-", false, 0, 0, kNoMark, true},
      {"Ignore", true, kBoldFace, 0, kNoMark, false},
      {"None", true, kUnderlineFace, 0, kNoMark, false},
      {"Select Zone Link", false, kBoldFace, 0, kNoMark, false},
      {"Checked", true, 0, 0, kCheckMark, false},
  };
  // Stops the test on a wrong count, since the loop below uses the same numbers to index the
  // actions.
  ASSERT_EQ(CountMenuItems(1639), static_cast<int16_t>(expected.size()));
  const QList<QAction*> actions = MenuRecordOf(1639)->menu->actions();
  for (size_t i = 0; i < expected.size(); ++i) {
    const auto item = static_cast<int16_t>(i + 1);
    SCOPED_TRACE(expected[i].text);
    EXPECT_EQ(GetMenuItemText(1639, item), expected[i].text);
    EXPECT_EQ(IsMenuItemEnabled(1639, item), expected[i].enabled);
    EXPECT_EQ(GetItemStyle(1639, item), expected[i].face);
    EXPECT_EQ(GetItemCmd(1639, item), expected[i].key);
    EXPECT_EQ(GetItemMark(1639, item), expected[i].mark);
    EXPECT_EQ(actions[static_cast<qsizetype>(i)]->isSeparator(), expected[i].divider);
  }
  EXPECT_TRUE(actions[3]->font().bold());
  EXPECT_TRUE(actions[4]->font().underline());
  EXPECT_TRUE(actions[6]->isChecked());
  // Qt shows the text after a tab in the menu's shortcut column without making it a working
  // shortcut.
  EXPECT_EQ(actions[0]->text(), "New Table...\tCtrl+N") << "the key shows in the item's text";
}

TEST_F(MenuTest, NamesGoInLiterallyAndTheItemsAfterThemKeepTheirNumbers) {
  ASSERT_TRUE(NewMenu(9346, "Zone Select"));
  AppendMenu(9346, "(<BSelect Zone Link;-");
  // Each of these but the first holds a character that AppendMenu would interpret or that Qt
  // treats as special. Split at its semicolon, "a;b(c" would become two items and shift the
  // numbers of those after it.
  const std::vector<std::string> names = {"Kick", "a;b(c", "-", "<BLoud/K!x^1", "Tom & Snare", "(Pad)"};
  for (const std::string& name : names) AppendMenuItemText(9346, name);
  ASSERT_EQ(CountMenuItems(9346), 2 + static_cast<int16_t>(names.size()));
  const QList<QAction*> actions = MenuRecordOf(9346)->menu->actions();
  for (size_t i = 0; i < names.size(); ++i) {
    // The two fixed items come first, so names[0] is item 3.
    const auto item = static_cast<int16_t>(3 + i);
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(GetMenuItemText(9346, item), names[i]);
    EXPECT_TRUE(IsMenuItemEnabled(9346, item));
    EXPECT_EQ(GetItemStyle(9346, item), 0);
    EXPECT_EQ(GetItemCmd(9346, item), 0);
    EXPECT_EQ(GetItemMark(9346, item), kNoMark);
    EXPECT_FALSE(actions[static_cast<qsizetype>(item - 1)]->isSeparator());
  }
  // Index 6 is item 7, the fifth name. Qt takes a single "&" as a mnemonic mark and shows "&&" as
  // one ampersand.
  EXPECT_EQ(actions[6]->text(), "Tom && Snare") << "no mnemonic is made of the name";
  // Inserting after item 0 puts "First" at the front and moves Kick from 3 to 4. Deleting item 4
  // then removes Kick, and "a;b(c" drops from 5 to 4.
  InsertMenuItemText(9346, "First", 0);
  DeleteMenuItem(9346, 4);
  EXPECT_EQ(GetMenuItemText(9346, 1), "First");
  EXPECT_EQ(GetMenuItemText(9346, 4), "a;b(c");
}

TEST_F(MenuTest, UnknownMenusAndItemsOutOfRangeAreIgnored) {
  ASSERT_TRUE(NewMenu(130, "Edit"));
  AppendMenu(130, "Undo/Z;-;Cut/X");
  EXPECT_FALSE(NewMenu(130, "Twice")) << "an id in use";
  // Item 4 is one past the last of the three. Item 0 is left out because it is a valid way to name
  // the whole menu.
  for (const int16_t item : {-1, 4, 32767}) {
    SetMenuItemText(130, item, "x");
    DisableMenuItem(130, item);
    CheckMenuItem(130, item, true);
    SetItemStyle(130, item, kBoldFace);
    SetItemCmd(130, item, 'Q');
    DeleteMenuItem(130, item);
    EXPECT_EQ(GetMenuItemText(130, item), "");
  }
  for (const int16_t menu : {0, 999, -5}) {
    AppendMenu(menu, "x");
    AppendMenuItemText(menu, "y");
    InsertMenu(menu, 0);
    EXPECT_EQ(CountMenuItems(menu), 0);
    EXPECT_EQ(PopUpMenuSelect(menu, 100, 100, 1), 0);
  }
  EXPECT_EQ(CountMenuItems(130), 3);
  // Still X and not Q, so none of the SetItemCmd calls above reached a real item.
  EXPECT_EQ(GetItemCmd(130, 3), 'X');
  ASSERT_TRUE(NewMenu(5000, "Empty"));
  EXPECT_EQ(PopUpMenuSelect(5000, 100, 100, 1), 0) << "a pop-up without items";
}

TEST_F(MenuTest, KeyEquivalentsAreOurOwnTable) {
  ASSERT_TRUE(NewMenu(129, "File"));
  AppendMenu(129, "New/N;Open.../O;-;Close/W;(Save/S");
  ASSERT_TRUE(NewMenu(136, "Options"));
  AppendMenu(136, "Follow/F;Levels");
  ASSERT_TRUE(NewMenu(134, "Save Library As"));
  AppendMenu(134, "Zones/1;Patterns/2");
  // Makes menu 134 the submenu of "Levels", which ties it to a menu that is in the bar.
  SetItemSubmenu(136, 2, 134);
  InsertMenu(129, 0);
  InsertMenu(136, 0);
  // A submenu is inserted as hierarchical so that MenuKey searches it although it has no title in
  // the bar.
  InsertMenu(134, kHierarchicalMenu);
  struct Case {
    uint8_t key;
    int32_t choice;
  };
  // Keys match in either case. For "o" the answer is item 2 of menu 129: 129 * 65536 + 2 =
  // 8454146.
  const std::vector<Case> cases = {
      {'o', (129 << 16) | 2}, {'O', (129 << 16) | 2}, {'w', (129 << 16) | 4},
      {'s', 0},  // a disabled item
      {'f', (136 << 16) | 1}, {'2', (134 << 16) | 2}, {'q', 0},
  };
  for (const Case& c : cases) EXPECT_EQ(MenuKey(c.key), c.choice) << c.key;
  // Key "2" was found in submenu 134, but the highlight goes to 136, whose item opens it. The
  // failed "q" after it left the highlight as it was.
  EXPECT_EQ(HilitedMenu(), 136) << "the bar menu that holds the last key's item";
  HiliteMenu(0);
  EXPECT_EQ(HilitedMenu(), 0);
  DisableMenuItem(129, 0);
  EXPECT_EQ(MenuKey('o'), 0) << "a disabled menu";
  // Enabled again first, so that the next zero can come only from taking the menu out of the bar.
  EnableMenuItem(129, 0);
  DeleteMenu(129);
  EXPECT_EQ(MenuKey('o'), 0) << "a menu out of the bar";
  // The menu's record and actions outlive DeleteMenu, which just removes it from the bar.
  for (const QAction* action : MenuRecordOf(129)->menu->actions())
    EXPECT_TRUE(action->shortcut().isEmpty()) << "no toolkit shortcut competes with the key handler";
}

TEST_F(MenuTest, AChosenItemArrivesAsAMenuChoiceEvent) {
  ASSERT_TRUE(NewMenu(135, "Windows"));
  AppendMenu(135, "Setup;-;Zone Editor");
  InsertMenu(135, 0);
  // Triggering the action stands in for picking the item with the mouse, so no menu has to open.
  // Index 2 is item 3, as the divider counts too.
  MenuRecordOf(135)->menu->actions()[2]->trigger();
  EventRecord event;
  ASSERT_TRUE(TakeInputEvent(event));
  EXPECT_EQ(event.what, kMenuChoiceEvent);
  EXPECT_EQ(event.message, (135u << 16) | 3u);
  EXPECT_EQ(HilitedMenu(), 135);
  EXPECT_FALSE(TakeInputEvent(event)) << "one event per choice";
}

}  // namespace
