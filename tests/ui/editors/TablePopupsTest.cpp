// The three table pop-ups through real scripted pop-ups: the item under the pointer, "Edit
// Table..." enabling, each choice's reference, pane value and text, "Dynamic" and the Zone
// editor's length pane, the Table Library rows, "New Table..." with a full and an empty library.
#include "data/records/Memory.h"
#include "platform/ui/drawing/Text.h"
#include "data/records/TableDefaults.h"
#include "tests/ui/editors/TableEditorFixture.h"
#include "ui/editors/TablePopups.h"
#include "ui/editors/ZoneEditorPanes.h"

namespace {

constexpr WindowNumber kCaller = kControllerEditorWindow;
constexpr int16_t kCallerPane = 10;

using Chooser = void (*)(WindowNumber, int16_t, float**, int32_t*);

class TablePopupsTest : public TableEditorTest {
 protected:
  void SetUp() override {
    TableEditorTest::SetUp();
    AppendRamp("Alpha", 128);
    AppendRamp("Beta", 64);
    AppendRamp("Gamma", 32);
    ShowWindowInFront(kCaller);
    SetPaneRect(kCaller, kCallerPane, MakeRect(20, 20, 120, 32));
    Pump();
  }
  // Pops the menu up from a press on the caller's pane; the item under the pointer and whether
  // "Edit Table..." was enabled are noted, then `item` is chosen (0: Escape).
  void Pop(Chooser choose, int16_t menuId, int32_t* number, float** values, int item) {
    const Rect content = WindowContentRect(gWindows[kCaller].window);
    const Point at = P(content.left + 70, content.top + 26);
    QTest::mousePress(DesktopHandle(), Qt::LeftButton, {}, Q(at));
    EventRecord down;
    do {
      ASSERT_TRUE(TakeInputEvent(down));
    } while (down.what != kMouseDown);
    underPointer_ = 0;
    WhenPopUpOpens([this, item](QMenu* menu) {
      underPointer_ = static_cast<int>(menu->actions().indexOf(menu->activeAction())) + 1;
      if (item == 0) {
        QTest::keyClick(menu, Qt::Key_Escape);
        return;
      }
      QTest::mouseMove(menu->windowHandle(), MenuItemCentre(menu, item));
      QTest::mouseRelease(menu->windowHandle(), Qt::LeftButton, {}, MenuItemCentre(menu, item));
      if (answerAlert_) PostEvent(EventRecord{kKeyDown, 13, 0, {}, 0});
    });
    choose(kCaller, kCallerPane, values, number);
    editEnabled_ = IsMenuItemEnabled(menuId, 2);
  }
  int underPointer_ = 0;
  bool editEnabled_ = false;
  bool answerAlert_ = false;  // a Return for the alert the choice shows
};

TEST_F(TablePopupsTest, TheCurrentItemOpensUnderThePointerAndEditIsEnabledForLibraryTables) {
  struct Case {
    Chooser choose;
    int16_t menu;
    int32_t number;
    int item;
    bool edit;
  };
  const Case cases[] = {
      {ChooseTable, kChooseTableMenuId, 2, 6, true},           {ChooseTable, kChooseTableMenuId, 0, 4, false},
      {ChooseTable, kChooseTableMenuId, 9, 4, false},          {ChooseTable, kChooseTableMenuId, -2, 4, false},
      {ChooseTableOrIgnore, kTableMenuIgnoreId, 2, 7, true},   {ChooseTableOrIgnore, kTableMenuIgnoreId, 0, 5, false},
      {ChooseTableOrIgnore, kTableMenuIgnoreId, -2, 4, false}, {ChooseTableOrDynamic, kTableMenuDynamicId, 3, 9, true},
      {ChooseTableOrDynamic, kTableMenuDynamicId, 0, 5, false}, {ChooseTableOrDynamic, kTableMenuDynamicId, -2, 4, false},
      {ChooseTableOrDynamic, kTableMenuDynamicId, -1, 6, false},
  };
  for (const Case& c : cases) {
    int32_t number = c.number;
    float* values = nullptr;
    Pop(c.choose, c.menu, &number, &values, 0);
    EXPECT_EQ(underPointer_, c.item) << c.menu << " " << c.number;
    EXPECT_EQ(editEnabled_, c.edit) << c.menu << " " << c.number;
    EXPECT_EQ(number, c.number) << "left without a choice";
    EXPECT_EQ(values, nullptr);
  }
}

TEST_F(TablePopupsTest, EachChoiceSetsThePairThePaneAndTheRows) {
  int32_t number = 3;
  float* values = gTables[2]->values;
  SetTableLibraryRow(2, true);
  // "Ignore" for the last reference to Table 3: its row loses the bullet.
  Pop(ChooseTableOrIgnore, kTableMenuIgnoreId, &number, &values, 4);
  EXPECT_EQ(number, kIgnoreTable);
  EXPECT_EQ(values, nullptr);
  EXPECT_EQ(PaneOf(kCaller, kCallerPane)->value, kIgnoreTable);
  EXPECT_EQ(TextIn(kCallerPane, kCaller), "Ignore");
  EXPECT_EQ(Row(2), "  Gamma");
  // "None", then Table 2 (item 7): its row gets the bullet; the old 0 touches no row.
  Pop(ChooseTableOrIgnore, kTableMenuIgnoreId, &number, &values, 5);
  EXPECT_EQ(number, 0);
  EXPECT_EQ(values, gDefaultTable.values);
  EXPECT_EQ(TextIn(kCallerPane, kCaller), "--");
  Pop(ChooseTableOrIgnore, kTableMenuIgnoreId, &number, &values, 7);
  EXPECT_EQ(number, 2);
  EXPECT_EQ(values, gTables[1]->values);
  EXPECT_EQ(PaneOf(kCaller, kCallerPane)->value, 2);
  EXPECT_EQ(TextIn(kCallerPane, kCaller), "Beta");
  EXPECT_EQ(Row(1), "\xa5 Beta");
  EXPECT_EQ(Row(0), "  Alpha");
  EXPECT_EQ(Row(2), "  Gamma");
  // The same Table again: it keeps its bullet.
  Pop(ChooseTable, kChooseTableMenuId, &number, &values, 6);
  EXPECT_EQ(number, 2);
  EXPECT_EQ(Row(1), "\xa5 Beta");
}

TEST_F(TablePopupsTest, DynamicMakesTheLengthPaneInactiveAndItalicUntilAnotherChoice) {
  int32_t number = 1;
  float* values = gTables[0]->values;
  Pane* length = PaneOf(kZoneEditorWindow, kLengthPane);
  ASSERT_NE(length, nullptr);
  Pop(ChooseTableOrDynamic, kTableMenuDynamicId, &number, &values, 6);
  EXPECT_EQ(number, kDynamicTable);
  EXPECT_EQ(values, gDefaultTable.values);
  EXPECT_EQ(TextIn(kCallerPane, kCaller), "Dynamic");
  EXPECT_EQ(length->state, kPaneInactive);
  EXPECT_EQ(length->face, kItalicFace);
  Pop(ChooseTableOrDynamic, kTableMenuDynamicId, &number, &values, 7);
  EXPECT_EQ(number, 1);
  EXPECT_EQ(length->state, kPaneNormal);
  EXPECT_EQ(length->face, 0);
}

TEST_F(TablePopupsTest, EditTableShowsTheReferredTableAndChangesNothingElse) {
  int32_t number = 3;
  float* values = gTables[2]->values;
  const std::vector<std::string> rows = ListWindowRows(kTableLibrary);
  Pop(ChooseTableOrIgnore, kTableMenuIgnoreId, &number, &values, 2);
  EXPECT_EQ(number, 3);
  EXPECT_EQ(gEditedTable, 2);
  EXPECT_EQ(gRequestedTable, 2);
  EXPECT_EQ(gWindows[kTableWindow].open, 1);
  EXPECT_EQ(WindowNumberOf(FrontNonFloatingWindow()), kTableWindow);
  EXPECT_EQ(ListWindowRows(kTableLibrary), rows);
  Pump();
  EXPECT_EQ(PaneAt(kTableNumberPane)->value, 3);
}

TEST_F(TablePopupsTest, NewTableAppendsAndAFullLibraryTakesTheShownTable) {
  int32_t number = 0;
  float* values = gDefaultTable.values;
  const int32_t pane = PaneOf(kCaller, kCallerPane)->value = 77;
  Pop(ChooseTable, kChooseTableMenuId, &number, &values, 1);
  ASSERT_EQ(gTableCount, 4);
  EXPECT_EQ(number, 4);
  EXPECT_EQ(values, gTables[3]->values);
  EXPECT_EQ(gEditedTable, 3);
  EXPECT_EQ(PaneOf(kCaller, kCallerPane)->value, pane);
  EXPECT_EQ(TextIn(kCallerPane, kCaller), "Table 4");
  EXPECT_EQ(GetMenuItemText(kChooseTableMenuId, 8), "Table 4");
  EXPECT_EQ(Row(3), "\xa5 Table 4");
  EXPECT_EQ(WindowNumberOf(FrontNonFloatingWindow()), kTableWindow);
  // Full: alert 28 (it takes the Return posted with the choice), the reference becomes the shown Table.
  while (gTableCount < kMaxTables) AppendRamp("Fill", 8);
  gEditedTable = 1;
  ShowWindowInFront(kCaller);
  answerAlert_ = true;
  Pop(ChooseTable, kChooseTableMenuId, &number, &values, 1);
  EventRecord event;
  EXPECT_FALSE(TakeInputEvent(event));
  EXPECT_EQ(gTableCount, kMaxTables);
  EXPECT_EQ(number, 2);
  EXPECT_EQ(values, gTables[1]->values);
}

TEST_F(TablePopupsTest, NewTableRefusedWithAnEmptyLibraryLeavesTheReference) {
  ClearAllLibraries();
  gEditedTable = 0;
  int32_t number = 0;
  float* values = gDefaultTable.values;
  // Memory runs out for the new Table: nothing made, nothing to refer to.
  answerAlert_ = true;  // the memory alert
  FailNextAllocations(1);
  Pop(ChooseTableOrIgnore, kTableMenuIgnoreId, &number, &values, 1);
  FailNextAllocations(0);
  EXPECT_EQ(gTableCount, 0);
  EXPECT_EQ(number, 0);
  EXPECT_EQ(values, gDefaultTable.values);
}

}  // namespace
