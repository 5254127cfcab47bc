// The Table editor offscreen: its panes, the pages of the number grid, the cells' colours and
// marks, the mode buttons, the readout, the arrow keys and the periodic refresh.
#include <cstdlib>
#include <vector>

#include "app/menus/EditCommands.h"
#include "app/menus/EditMenu.h"
#include "app/menus/MenuBar.h"
#include "engine/control/ParameterRules.h"
#include "tests/ui/editors/TableEditorFixture.h"
#include "platform/Clock.h"
#include "platform/ui/drawing/Text.h"
#include "platform/ui/events/Events.h"
#include "ui/editors/TableEditorClicks.h"
#include "ui/editors/TableEditorDraw.h"
#include "ui/editors/TableGeneratorButtons.h"
#include "ui/editors/TableReadout.h"

namespace {

class TableEditorViewTest : public TableEditorTest {
 protected:
  // Whether some pixel inside a cell's frame is drawn near the colour (text is smoothed).
  static bool Holds(const Rect& r, const RGBColor& c) {
    const QImage image = Image();
    const QColor want(c.red >> 8, c.green >> 8, c.blue >> 8);
    for (int v = r.top + 1; v < r.bottom - 1; ++v)
      for (int h = r.left + 1; h < r.right - 1; ++h) {
        const QColor got(image.pixel(h, v));
        if (std::abs(got.red() - want.red()) < 24 && std::abs(got.green() - want.green()) < 24 &&
            std::abs(got.blue() - want.blue()) < 24)
          return true;
      }
    return false;
  }
  // Cell k was drawn: its frame's corner is black.
  static bool CellShown(int k) {
    const Rect r = TableCellRect(k);
    return PixelAt(r.left, r.top) == Rgb(kTableBlack);
  }
  static void Numbers() {
    gClickedPane = kNumbersModeButton;
    gWindows[kTableWindow].handlers[kNumbersModeButton](kNumbersModeButton);
  }
};

TEST_F(TableEditorViewTest, PanesAndCellsStandWhereTheLayoutPutsThem) {
  AppendRamp("Ramp", 512);
  Open();
  struct Case {
    int16_t pane;
    Rect r;
  };
  const Case cases[] = {
      {kTableNumberPane, MakeRect(33, 12, 62, 24)},     {kTableReadoutPane, MakeRect(140, 283, 250, 295)},
      {kLinesModeButton, MakeRect(596, 63, 608, 76)},   {kPageRightPane, MakeRect(589, 285, 597, 299)},
      {kFirstCellPane, MakeRect(38, 49, 90, 61)},       {kFirstCellPane + 9, MakeRect(533, 49, 585, 61)},
      {kFirstCellPane + 10, MakeRect(38, 67, 90, 79)},  {kFirstCellPane + 127, MakeRect(423, 265, 475, 277)},
      {kTableGraphPane, MakeRect(32, 43, 589, 282)},
  };
  for (const Case& c : cases) {
    const Rect r = Bounds(c.pane);
    EXPECT_TRUE(r.left == c.r.left && r.top == c.r.top && r.right == c.r.right && r.bottom == c.r.bottom) << c.pane;
  }
  EXPECT_EQ(PaneAt(kTableNumberPane)->font, kHelveticaFont);
  EXPECT_EQ(PaneAt(kTableReadoutPane)->font, kGenevaFont);
  // Freehand: a click on a cell reaches the graph; in numbers mode the cell.
  const Point onCell = Global(60, 55);
  EXPECT_EQ(FindPaneAt(onCell, kTableWindow), kTableGraphPane);
  Numbers();
  EXPECT_EQ(FindPaneAt(onCell, kTableWindow), kFirstCellPane);
  EXPECT_EQ(PaneAt(kNumbersModeButton)->state, kPaneHilited);
  EXPECT_EQ(PaneAt(kFreehandModeButton)->state, kPaneNormal);
  EXPECT_EQ(gTableEditorMode, kTableNumbersMode);
  // Lines twice, then numbers: every cell clickable again.
  for (int16_t button : {kLinesModeButton, kLinesModeButton, kNumbersModeButton}) {
    gClickedPane = button;
    gWindows[kTableWindow].handlers[button](button);
  }
  for (int k = 0; k < kTableCellCount; ++k) ASSERT_EQ(PaneAt(static_cast<int16_t>(kFirstCellPane + k))->state, kPaneNormal) << k;
  Capture("table-numbers");
}

TEST_F(TableEditorViewTest, PagesShowTheValuesOfTheirIndexes) {
  struct Case {
    int32_t length;
    int32_t pageRight;  // presses of the right arrow
    int32_t first;      // gTableFirstShown after drawing
    int cells;          // cells shown
  };
  const Case cases[] = {{100, 1, 0, 100}, {128, 0, 0, 128}, {300, 2, 256, 44}, {300, 3, 384, 0}, {512, 3, 384, 128},
                        {512, 5, 384, 128}};
  for (const Case& c : cases) {
    ClearAllLibraries();
    AppendRamp("Paged", c.length);
    gEditedTable = 0;
    gTableFirstShown = 0;
    gTableEditorMode = kTableNumbersMode;
    Open();
    for (int i = 0; i < c.pageRight; ++i) {
      ASSERT_TRUE(PressPane(kPageRightPane, 592, 290));
      QTest::mouseRelease(DesktopHandle(), Qt::LeftButton, {}, Q(Global(592, 290)));
      PageTableRight(kPageRightPane);
    }
    DrawTableData();
    EXPECT_EQ(gTableFirstShown, c.first) << c.length;
    int shown = 0;
    for (int k = 0; k < kTableCellCount; ++k) shown += CellShown(k) ? 1 : 0;
    EXPECT_EQ(shown, c.cells) << c.length << " " << c.pageRight;
    EXPECT_EQ(TextIn(kTableRightLabelPane), std::to_string(c.first + 127));
    CloseFrontWindow();
    Pump();
  }
  // Paging left stops at 0.
  for (int i = 0; i < 4; ++i) {
    PostEvent(EventRecord{kMouseUp, 0, 0, {}, 0});
    PageTableLeft(kPageLeftPane);
  }
  EXPECT_EQ(gTableFirstShown, 0);
}

TEST_F(TableEditorViewTest, CellsAreColouredAgainstTheValueBefore) {
  // Values 0..127 repeat: index 128 (0) follows 127 (127).
  TableRecord& t = Append("Cmp", 512, [](int i) { return i == 3 ? 1 : i % 128; });
  gTableEditorMode = kTableNumbersMode;
  Open();
  EXPECT_TRUE(Holds(TableCellRect(1), kTableGreater));
  EXPECT_TRUE(Holds(TableCellRect(3), kTableSmaller));   // 1 after 2
  EXPECT_TRUE(Holds(TableCellRect(0), kTableEqual));     // the first cell against itself
  // The page redraw colours index 128 (first cell of page 2) grey, as the first of its page.
  gTableFirstShown = 128;
  DrawTableData();
  EXPECT_TRUE(Holds(TableCellRect(0), kTableEqual));
  EXPECT_FALSE(Holds(TableCellRect(0), kTableSmaller));
  // Typed into index 128 (10, below 127): coloured against index 127 across the page.
  ScriptAt(1, [] { QTest::mouseRelease(FieldTestHandle(), Qt::LeftButton, {}, Q(Global(64, 55))); });
  ScriptAt(3 * GetDblTime() / 4, [] {
    for (char c : std::string("10")) QTest::keyClick(FieldTestHandle(), c);
    QTest::keyClick(FieldTestHandle(), Qt::Key_Return);
  });
  ASSERT_TRUE(PressPane(kFirstCellPane, 64, 55));
  StartScript();
  ClickTableCell(kFirstCellPane);
  EXPECT_EQ(UnrunScriptSteps(), 0);
  EXPECT_EQ(t.values[128], 10.0f);
  EXPECT_TRUE(Holds(TableCellRect(0), kTableSmaller));
  EXPECT_TRUE(Holds(TableCellRect(1), kTableSmaller));  // 1 after the new 10
  EXPECT_EQ(gTableUndo.state, 0);
}

TEST_F(TableEditorViewTest, ShiftMarksAndOtherModifiersEdit) {
  TableRecord& t = AppendRamp("Marks", 20);
  gTableEditorMode = kTableNumbersMode;
  Open();
  // Exactly Shift: the mark flips and the cell shows inverted; no undo snapshot.
  gClickModifiers = kShiftKey;
  ClickTableCell(kFirstCellPane + 4);
  EXPECT_EQ(gTableMarks[4], 1);
  EXPECT_EQ(PaneAt(kFirstCellPane + 4)->state, kPaneHilited);
  EXPECT_EQ(gTableUndo.state, -1);
  ClickTableCell(kFirstCellPane + 4);
  EXPECT_EQ(gTableMarks[4], 0);
  // Beyond the Table's end nothing happens.
  ClickTableCell(kFirstCellPane + 25);
  EXPECT_EQ(gTableMarks[25], 0);
  // Shift with Option edits the value (typed, clamped to 0..127 by the field).
  ScriptAt(1, [] { QTest::mouseRelease(FieldTestHandle(), Qt::LeftButton, {}, Q(Global(284, 55))); });
  ScriptAt(3 * GetDblTime() / 4, [] {
    for (char c : std::string("300")) QTest::keyClick(FieldTestHandle(), c);
    QTest::keyClick(FieldTestHandle(), Qt::Key_Return);
  });
  ASSERT_TRUE(PressPane(kFirstCellPane + 4, 284, 55, kShiftKey | kOptionKey));
  StartScript();
  ClickTableCell(kFirstCellPane + 4);
  EXPECT_EQ(UnrunScriptSteps(), 0);
  EXPECT_EQ(gTableMarks[4], 0);
  EXPECT_EQ(t.values[4], 127.0f);
  EXPECT_EQ(gTableUndo.state, 0);
  gClickModifiers = 0;
}

TEST_F(TableEditorViewTest, TheReadoutShowsTheValueUnderThePointerAndRedrawsOnChange) {
  Append("Read", 200, [](int i) { return i * 0.5; });
  gTableEditorMode = kTableNumbersMode;
  Open();
  // Over cell 3 (index 3, 1.5).
  Texts().clear();
  ShowTableReadout(Global(220, 55));
  EXPECT_EQ(TextIn(kTableReadoutPane), " X = 3     Y = 1.50 ");
  Texts().clear();
  ShowTableReadout(Global(221, 56));
  EXPECT_EQ(TextIn(kTableReadoutPane), "") << "the same cell and value: no redraw";
  // Freehand, over the graph: X = int(200 / 557 × (h - 32)), Y = 127 - (v - 43) / (238 / 127).
  SetTableDrawMode(kFreehandModeButton);
  Texts().clear();
  ShowTableReadout(Global(32 + 557 / 2, 43 + 119));
  EXPECT_EQ(TextIn(kTableReadoutPane), " X = 99    Y = 63.50 ");
  Texts().clear();
  ShowTableReadout(Global(32 + 557 / 2, 43 + 119));
  EXPECT_EQ(TextIn(kTableReadoutPane), "");
}

TEST_F(TableEditorViewTest, TheArrowKeysAndTheRefreshFollowTheRequestedTable) {
  AppendRamp("One", 128);
  AppendRamp("Two", 64);
  Open();
  NextItemCommand();
  EXPECT_EQ(gEditedTable, 1);
  EXPECT_EQ(gRequestedTable, 1);
  EXPECT_EQ(PaneAt(kTableNumberPane)->value, 2);
  NextItemCommand();
  EXPECT_EQ(gEditedTable, 1) << "no third Table";
  PreviousItemCommand();
  EXPECT_EQ(gEditedTable, 0);
  // A request control made switches within one refresh; a stale one is set back.
  gRequestedTable = 1;
  RunRefresh();
  EXPECT_EQ(gEditedTable, 1);
  EXPECT_EQ(PaneAt(kTableLengthPane)->value, 64);
  gRequestedTable = 7;
  RunRefresh();
  EXPECT_EQ(gEditedTable, 1);
  EXPECT_EQ(gRequestedTable, 1);
  gRequestedTable = -3;
  RunRefresh();
  EXPECT_EQ(gRequestedTable, 1);
  // Control writes into the shown Table: the length pane and the graph follow.
  WriteTableLength(1, 40);
  WriteTableValue(1, 0, 127.0f);
  EXPECT_EQ(gTableValuesChanged, 1);
  Texts().clear();
  RunRefresh();
  EXPECT_EQ(gTableValuesChanged, 0);
  EXPECT_EQ(PaneAt(kTableLengthPane)->value, 40);
  EXPECT_EQ(TextIn(kTableRightLabelPane), "40");
}

TEST_F(TableEditorViewTest, NoBuiltinTableIsEverShownOrChanged) {
  // The library's first entry may be the Default Table itself when memory ran out at start-up.
  gTables[gTableCount++] = &gDefaultTable;
  Open();
  EXPECT_EQ(ShownTable(), nullptr);
  const float before = gDefaultTable.values[5];
  PostEvent(EventRecord{kMouseUp, 0, 0, {}, 0});
  RampTableUp(kRampUpButton);
  PasteTable();
  SaveTableUndo();
  EXPECT_EQ(gTableUndo.state, -1);
  EXPECT_EQ(gDefaultTable.values[5], before);
  gTables[--gTableCount] = nullptr;
}

}  // namespace
