// The Pattern editor in the window framework, offscreen: its panes where the rows and maps
// stand, the values it shows, rows beyond the chain, the arrow keys, and Undo, Redo, Copy and
// Paste through the Edit commands with the Library row and menu items they rewrite.
#include <cstring>

#include "app/menus/EditCommands.h"
#include "app/menus/MenuBar.h"
#include "app/menus/PopupMenus.h"
#include "app/windows/Panes.h"
#include "app/windows/WindowActions.h"
#include "data/codecs/MacRoman.h"
#include "data/hooks/DataUiHooks.h"
#include "data/libraries/ClearLibraries.h"
#include "data/libraries/EditorSelection.h"
#include "data/setup/Preferences.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/services/SystemServices.h"
#include "tests/ui/editors/PatternEditorFixture.h"
#include "tests/ui/editors/PatternChainFixture.h"
#include "ui/WindowCode.h"
#include "ui/editors/PatternEditorDraw.h"
#include "ui/editors/PatternEditorPanes.h"
#include "ui/editors/PatternElementFields.h"
#include "ui/editors/PatternUndo.h"

namespace {

// Areas are compared in window coordinates, the ones Global turns into screen points. Panes 24 and
// 25 stand in the first element row, 48 and 49 three rows lower: 24 pane numbers on for eight
// fields a row, and 51 pixels down for a row pitch of 17.
TEST_F(PatternEditorTest, PanesStandWhereTheRowsAndMapsAre) {
  struct Case {
    int16_t pane;
    int left, top, right, bottom;
  };
  const Case cases[] = {
      {1, 15, 10, 44, 22},      {2, 51, 10, 157, 22},     {3, 32, 271, 76, 283},
      {10, 163, 290, 207, 302}, {12, 268, 271, 296, 283}, {18, 350, 290, 394, 302},
      {19, 32, 66, 92, 78},     {24, 300, 66, 328, 78},   {25, 266, 66, 294, 78},
      {49, 266, 117, 294, 129}, {48, 300, 117, 328, 129}, {98, 334, 219, 394, 231},
  };
  for (const Case& c : cases) {
    const Rect r = GetRegionBounds(PaneOf(kEditor, c.pane)->area);
    EXPECT_EQ(r.left, c.left) << c.pane;
    EXPECT_EQ(r.top, c.top) << c.pane;
    EXPECT_EQ(r.right, c.right) << c.pane;
    EXPECT_EQ(r.bottom, c.bottom) << c.pane;
  }
  // Pane numbers from 99 up exist in the window but have no region, so a click cannot land on them
  // and GetRegionBounds must not be asked about them.
  for (int16_t pane = 99; pane < kPatternEditorPaneCount; ++pane) EXPECT_EQ(PaneOf(kEditor, pane)->area, nullptr);
  // Either side of the gap between Panning (266..294) and Direction (300..328) of row 3.
  EXPECT_EQ(FindPaneAt(Global(293, 120), kEditor), 49);
  // FindPaneAt answers -1 where no pane lies. Left edges belong to the pane, so 300 already hits
  // Direction, while 297 lies between the two.
  EXPECT_EQ(FindPaneAt(Global(297, 120), kEditor), -1);
  EXPECT_EQ(FindPaneAt(Global(300, 120), kEditor), 48);
}

// The test writes just the Setting half of each pair and expects the row to show it, so the editor
// must read the Setting fields rather than the playing ones.
TEST_F(PatternEditorTest, RowsShowTheElementsAndZerosBeyondTheChain) {
  PatternRecord& p = Append({2, 3, 3}, "Three");
  gCurrentPattern = 1;
  PatternElement* second = Chain(p)[1];
  second->offsetSetting = 44100;
  second->lengthSetting = 882;
  second->repeatsSetting = 7;
  second->pitchSetting = 1.29f;
  second->amplitudeSetting = 0.5f;
  second->panSetting = 1.0f;
  second->directionSetting = 1;
  RedrawPatternEditor();
  // In RowField order, which puts Direction before Panning although Panning stands further left.
  // With milliseconds shown, 44100 frames give 1000 and 882 give 20; the factor 1.29 gives 29, and
  // the stored pan 1.0 is full left, -100.
  const int32_t shown[kRowFields] = {1000, 20, 7, 29, 50, 1, -100, 3};
  for (int16_t f = 0; f < kRowFields; ++f) EXPECT_EQ(Value(RowPane(1, static_cast<RowField>(f))), shown[f]) << f;
  EXPECT_EQ(Value(kPatternNumberPane), 2);
  for (int row = 3; row < kPatternRows; ++row)
    for (int16_t f = 0; f < kRowFields; ++f) EXPECT_EQ(Value(RowPane(row, static_cast<RowField>(f))), 0);
  // With the preference on, the same two fields show their frames unconverted. SetUp puts the
  // preference back to 0 for the next test.
  gPreferences.showLengthInKSamples = 1;
  UpdatePatternEditorFields();
  EXPECT_EQ(Value(RowPane(1, kOffsetField)), 44100);
  EXPECT_EQ(Value(RowPane(1, kLengthField)), 882);

  // A click on a row beyond the chain does nothing, not even an undo snapshot.
  for (int16_t pane : {RowPane(3, kPitchField), RowPane(9, kDirectionField), RowPane(5, kFollowerField)}) {
    // ElementOfClickedRow takes the row from gClickedPane, so it has to be set before the handler
    // runs, as the event loop would do.
    gClickedPane = pane;
    EXPECT_EQ(ElementOfClickedRow(), nullptr);
    gWindows[kEditor].handlers[pane](pane);
  }
  EXPECT_EQ(gPatternUndo.state, -1);
  // Row 2 is the last row with an element in a chain of three, so the lookup must still succeed
  // there.
  gClickedPane = RowPane(2, kOffsetField);
  EXPECT_EQ(ElementOfClickedRow(), Chain(p)[2]);
}

// The handler is called directly because a toggle needs no mouse tracking. An element keeps the
// playing value and its Setting side by side, and a click must change both or the sound and the
// row would disagree.
TEST_F(PatternEditorTest, ADirectionClickTogglesBothValuesAndCanBeUndone) {
  gClickedPane = RowPane(0, kDirectionField);
  gWindows[kEditor].handlers[gClickedPane](gClickedPane);
  EXPECT_EQ(gPatterns[0]->firstElement.direction, 1);
  EXPECT_EQ(gPatterns[0]->firstElement.directionSetting, 1);
  EXPECT_EQ(Value(gClickedPane), 1);
  EXPECT_EQ(GetMenuItemText(kEditMenuId, 1), "Undo");
  UndoCommand();
  EXPECT_EQ(gPatterns[0]->firstElement.directionSetting, 0);
  EXPECT_EQ(GetMenuItemText(kEditMenuId, 1), "Redo");
  // The same command serves as Redo: each call swaps the snapshot with the current state, and the
  // menu item names what the next call will do.
  UndoCommand();
  EXPECT_EQ(gPatterns[0]->firstElement.directionSetting, 1);
  EXPECT_EQ(GetMenuItemText(kEditMenuId, 1), "Undo");
}

TEST_F(PatternEditorTest, PasteOfFourOntoSevenKeepsTheNameAndUndoBringsTheSevenBack) {
  PatternRecord& four = Append({2, 3, 4, 2}, "Four");
  PatternRecord& seven = Append({2, 3, 4, 5, 6, 7, 1}, "Seven");
  four.controllerMaps[1].parameter = 5;
  four.controllerMaps[1].targetElementNumber = 3;
  // The parameter and element number were set by hand, so the target pointer has to be derived
  // from them again before the Pattern is copied.
  RebuildControllerMapTargets(four);
  gCurrentPattern = 1;
  CopyCommand();
  gCurrentPattern = 2;
  // Assigning gCurrentPattern does not touch the element menu. It is refilled for the Pattern now
  // shown, since the item counts below depend on it.
  ClearElementMenu(1);
  FillElementMenu(2);
  PasteCommand();
  ExpectConsistent(seven);
  EXPECT_EQ(Name(seven), "Seven");
  EXPECT_EQ(Offsets(seven), (std::vector<int>{100, 200, 300, 400}));
  EXPECT_EQ(Followers(seven), (std::vector<int>{2, 3, 4, 2}));
  // Parameter 5 on element 3 means the third element's amplitude. The pointer must lead into
  // Seven's own chain; one still leading into Four would let this map change the wrong Pattern.
  EXPECT_EQ(seven.controllerMaps[1].target, &Chain(seven)[2]->amplitude);
  // Three fixed items come before one item per element, so the paste leaves 7 items and the undo
  // 10.
  EXPECT_EQ(CountMenuItems(kElementMenuId), 3 + 4);
  UndoCommand();
  EXPECT_EQ(Offsets(seven), (std::vector<int>{100, 200, 300, 400, 500, 600, 700}));
  EXPECT_EQ(CountMenuItems(kElementMenuId), 3 + 7);
  ExpectConsistent(seven);
  // Undo with another Pattern shown does nothing.
  gCurrentPattern = 1;
  // The snapshot now holds the pasted state of Seven. Were it applied here as a redo, one of the
  // two counts below would change: Seven would drop to 4, or Four would be overwritten.
  UndoCommand();
  EXPECT_EQ(four.elementCount, 4);
  EXPECT_EQ(seven.elementCount, 7);
}

// The snapshot must be taken before the name changes, since it holds the state to return to.
TEST_F(PatternEditorTest, UndoOfARenameRewritesTheLibraryRowAndTheMenuItem) {
  SavePatternUndo();
  SetField(gPatterns[0]->name, "Renamed");
  // One call rewrites both the Library row, which starts with two spaces, and the Pattern menu,
  // where the first Pattern is item 4 after three fixed items.
  UpdatePatternLibraryCell();
  EXPECT_EQ(GetMenuItemText(kPatternMenuId, 4), "Renamed");
  EXPECT_EQ(Row(0), "  Renamed");
  UndoRedoPattern();
  EXPECT_EQ(Name(*gPatterns[0]), "Simple Pattern");
  EXPECT_EQ(Row(0), "  Simple Pattern");
  EXPECT_EQ(GetMenuItemText(kPatternMenuId, 4), "Simple Pattern");
  UndoRedoPattern();
  EXPECT_EQ(Row(0), "  Renamed");
}

TEST_F(PatternEditorTest, AnEmptyClipboardBeepsAndALibraryChangeDropsTheSnapshot) {
  // The beep count is cumulative, so the test compares it with its value beforehand. A paste that
  // cannot happen must also take no snapshot, or Undo would offer to reverse nothing.
  const uint32_t beeps = SysBeepCount();
  PasteCommand();
  EXPECT_EQ(SysBeepCount(), beeps + 1);
  EXPECT_EQ(gPatternUndo.state, -1);

  SavePatternUndo();
  gPatterns[0]->firstElement.repeats = gPatterns[0]->firstElement.repeatsSetting = 9;
  // The Pattern index is still 0, so the index alone could not tell that the snapshot belongs to
  // another library; the change counter does. Undo then leaves the 9 in place and discards the
  // snapshot.
  ++gPatternLibraryChanges;  // as a load of another library at the same index does
  UndoCommand();
  EXPECT_EQ(gPatterns[0]->firstElement.repeatsSetting, 9);
  EXPECT_EQ(gPatternUndo.state, -1);
}

// Unlike a bare assignment to gCurrentPattern, these commands also refill the element menu and
// redraw the rows. The second Next finds no further Pattern and stays on index 1.
TEST_F(PatternEditorTest, ArrowKeysStepThroughThePatternsAndStopAtTheEnds) {
  Append({2, 1}, "Two");
  NextItemCommand();
  EXPECT_EQ(gCurrentPattern, 1);
  EXPECT_EQ(Value(kPatternNumberPane), 2);
  EXPECT_EQ(Value(RowPane(1, kFollowerField)), 1);
  EXPECT_EQ(CountMenuItems(kElementMenuId), 3 + 2);
  NextItemCommand();
  EXPECT_EQ(gCurrentPattern, 1);
  PreviousItemCommand();
  EXPECT_EQ(gCurrentPattern, 0);
  EXPECT_EQ(CountMenuItems(kElementMenuId), 3 + 1);
  // Row 1 showed follower 1 for "Two"; the one-element Pattern has no second element, so the old
  // value must be cleared to 0.
  EXPECT_EQ(Value(RowPane(1, kFollowerField)), 0);
}

TEST_F(PatternEditorTest, AMapWithoutTargetShowsZeros) {
  // A copy, so the Pattern's own map stays as it was while the drawing is tried with different
  // contents.
  PatternControllerMap map = gPatterns[0]->controllerMaps[0];
  map.parameter = 3;
  map.targetElementNumber = 2;
  map.low = 5;
  map.high = 9;
  // The address of gPatternMapNoTarget marks a map that drives nothing. It outweighs the other
  // fields: type 3, element 2 and the range 5 to 9 are all shown as 0.
  map.target = &gPatternMapNoTarget;
  DrawControllerMap(0, map);
  for (int16_t f = 0; f < kMapFields; ++f) EXPECT_EQ(Value(MapPane(0, static_cast<MapField>(f))), 0) << f;
  map.parameter = 1;
  map.target = &gPatterns[0]->firstElement.offset;
  map.low = -44100;
  map.high = 4410;
  DrawControllerMap(0, map);
  EXPECT_EQ(Value(MapPane(0, kMapTypeField)), 1);
  // The number is shown as stored, without a check against the chain: the Pattern has one element
  // and the target lies in the first.
  EXPECT_EQ(Value(MapPane(0, kMapElementField)), 2);
  // Offset limits are shown in milliseconds like an element's offset, sign included: -44100 frames
  // give -1000 and 4410 give 100.
  EXPECT_EQ(Value(MapPane(0, kMapLowField)), -1000);
  EXPECT_EQ(Value(MapPane(0, kMapHighField)), 100);
}

}  // namespace
