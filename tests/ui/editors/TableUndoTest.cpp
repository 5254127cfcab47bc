// The Table editor's generator buttons, undo and redo, clipboard and the scratch import through
// the Edit commands and the handlers, with the Table Library row and menu items they rewrite.
#include <fstream>

#include "app/menus/EditCommands.h"
#include "app/menus/EditMenu.h"
#include "app/menus/MenuBar.h"
#include "data/libraries/Libraries.h"
#include "data/samples/SampleEditorState.h"
#include "data/samples/ScratchFile.h"
#include "platform/ui/services/SystemServices.h"
#include "tests/ui/editors/TableEditorFixture.h"
#include "ui/editors/TableEditorDraw.h"
#include "ui/editors/TableGeneratorButtons.h"

namespace {

class TableUndoTest : public TableEditorTest {
 protected:
  void SetUp() override {
    TableEditorTest::SetUp();
    setenv("XDG_CACHE_HOME", folder_.path.c_str(), 1);
    gSampleClipboardFrames = 0;
  }
  void TearDown() override {
    gSampleClipboardFrames = 0;
    TableEditorTest::TearDown();
  }
  // A press on a generator button and its release at (h, v) of the window, through its handler.
  void PressButton(int16_t pane, int h, int v) {
    const Rect r = Bounds(pane);
    ASSERT_TRUE(PressPane(pane, (r.left + r.right) / 2, (r.top + r.bottom) / 2));
    const Point at = Global(h, v);
    ScriptAt(1, [at] {
      QTest::mouseMove(FieldTestHandle(), Q(at));
      QTest::mouseRelease(FieldTestHandle(), Qt::LeftButton, {}, Q(at));
    });
    StartScript();
    gWindows[kTableWindow].handlers[pane](pane);
    EXPECT_EQ(UnrunScriptSteps(), 0);
  }
  void Press(int16_t pane) {
    const Rect r = Bounds(pane);
    PressButton(pane, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  // The scratch file with these left samples (the right ones 0), big-endian.
  static void WriteScratch(std::initializer_list<int16_t> left) {
    std::string path;
    ASSERT_TRUE(ScratchFilePath(path));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (int16_t l : left) {
      const auto u = static_cast<uint16_t>(l);
      const char frame[4] = {static_cast<char>(u >> 8), static_cast<char>(u & 0xFF), 0, 0};
      out.write(frame, 4);
    }
  }
  static std::string EditItem() { return GetMenuItemText(kEditMenuId, 1); }
};

TEST_F(TableUndoTest, GeneratorsActOnlyWhenReleasedOverTheirButton) {
  TableRecord& t = Append("Gen", 128, [](int) { return 5; });
  Open();
  PressButton(kRampUpButton, 300, 150);  // released over the graph
  EXPECT_EQ(t.values[127], 5.0f);
  EXPECT_EQ(gTableUndo.state, -1);
  EXPECT_EQ(PaneAt(kRampUpButton)->state, kPaneNormal);
  Press(kRampUpButton);
  for (int i : {0, 1, 64, 127}) EXPECT_EQ(t.values[i], static_cast<float>(i));
  EXPECT_EQ(t.values[128], 5.0f);
  EXPECT_EQ(gTableUndo.state, 0);
  Press(kRampDownButton);
  EXPECT_EQ(t.values[0], 127.0f);
  EXPECT_EQ(t.values[127], 0.0f);
  // Interpolation between marks 10 and 20 over the falling ramp, a random run without marks.
  t.values[15] = 0.0f;
  gTableMarks[10] = gTableMarks[20] = 1;
  Press(kInterpolateButton);
  EXPECT_FLOAT_EQ(t.values[15], 112.0f);
  Press(kClearMarksButton);
  EXPECT_EQ(gTableMarks[10], 0);
  Press(kRandomButton);
  for (int i = 0; i < 128; ++i) ASSERT_EQ(t.values[i], static_cast<float>(static_cast<int>(t.values[i]))) << i;
}

TEST_F(TableUndoTest, UndoAndRedoAlternateAndFollowTheName) {
  TableRecord& t = AppendRamp("First", 128);
  Open();
  Press(kTriangleButton);
  const float after = t.values[100];
  UndoCommand();
  EXPECT_EQ(t.values[100], 100.0f);
  EXPECT_EQ(EditItem(), "Redo");
  EXPECT_EQ(TableUndoState(), 1);
  UndoCommand();
  EXPECT_EQ(t.values[100], after);
  EXPECT_EQ(EditItem(), "Undo");
  // A rename undone: the name, the Library row and the three menus' items come back.
  SaveTableUndo();
  SetField(t.name, "Renamed");
  RebuildListWindowRows(kTableLibrary);
  ASSERT_EQ(Row(0), "  Renamed");
  UndoCommand();
  EXPECT_EQ(Name(t), "First");
  EXPECT_EQ(Row(0), "  First");
  EXPECT_EQ(GetMenuItemText(kChooseTableMenuId, 5), "First");
  EXPECT_EQ(GetMenuItemText(kTableMenuIgnoreId, 6), "First");
  EXPECT_EQ(GetMenuItemText(kTableMenuDynamicId, 7), "First");
  // Another Table shown: nothing; back on the first, it works again.
  AppendRamp("Second", 64);
  gTableUndo.libraryChanges = gTableLibraryChanges;
  gEditedTable = 1;
  UndoCommand();
  EXPECT_EQ(Name(t), "First");
  EXPECT_EQ(gTableUndo.state, 1);
  gEditedTable = 0;
  UndoCommand();
  EXPECT_EQ(Name(t), "Renamed");
  // A library change since the snapshot drops it.
  ++gTableLibraryChanges;
  UndoCommand();
  EXPECT_EQ(gTableUndo.state, -1);
  EXPECT_EQ(Name(t), "Renamed");
  AdjustEditMenu(kTableWindow);
  EXPECT_EQ(EditItem(), "Undo");
  EXPECT_FALSE(IsMenuItemEnabled(kEditMenuId, 3));
  EXPECT_TRUE(IsMenuItemEnabled(kEditMenuId, 4));
}

TEST_F(TableUndoTest, PasteTakesLengthAndValuesAndKeepsTheName) {
  AppendRamp("Source", 50);
  TableRecord& target = Append("Target", 512, [](int) { return 9; });
  Open();
  const uint32_t beeps = SysBeepCount();
  PasteCommand();
  EXPECT_EQ(SysBeepCount(), beeps + 1);
  EXPECT_EQ(gTableUndo.state, -1);
  CopyCommand();
  gEditedTable = 1;
  PasteCommand();
  EXPECT_EQ(target.length, 50);
  EXPECT_EQ(target.values[49], 49.0f);
  EXPECT_EQ(target.values[50], 9.0f);
  EXPECT_EQ(Name(target), "Target");
  UndoCommand();
  EXPECT_EQ(target.length, 512);
  EXPECT_EQ(target.values[49], 9.0f);
}

TEST_F(TableUndoTest, TheScratchImportTakesTheLeftSamplesUpToTheShorterLength) {
  struct Case {
    int32_t length;
    int32_t frames;  // gSampleClipboardFrames
    int written;     // frames in the file
    int32_t lengthAfter;
  };
  const Case cases[] = {{512, 3, 3, 3}, {2, 3, 3, 2}, {512, 5, 3, 3}};
  for (const Case& c : cases) {
    ClearAllLibraries();
    TableRecord& t = Append("Imp", c.length, [](int) { return 1; });
    gEditedTable = 0;
    std::initializer_list<int16_t> samples = {-32768, 0, 32767};
    WriteScratch(samples);
    gSampleClipboardFrames = c.frames;
    ImportScratchIntoTable();
    EXPECT_EQ(t.length, c.lengthAfter) << c.length << " " << c.frames;
    EXPECT_EQ(t.values[0], 0.0f);
    EXPECT_EQ(t.values[1], 64.0f);
    if (c.lengthAfter > 2) {
      EXPECT_FLOAT_EQ(t.values[2], 65535.0f / 512.0f);
    } else {
      EXPECT_EQ(t.values[2], 1.0f);
    }
    EXPECT_EQ(t.values[3], 1.0f);
    EXPECT_EQ(gTableUndo.state, 0);
    ResetTableUndo();
  }
  // No frames: nothing, not even a snapshot.
  gSampleClipboardFrames = 0;
  ImportScratchIntoTable();
  EXPECT_EQ(gTableUndo.state, -1);
}

TEST_F(TableUndoTest, AMissingOrUnreadableScratchFileLeavesTheTableAndAlerts) {
  TableRecord& t = Append("Kept", 10, [](int) { return 7; });
  std::string path;
  ASSERT_TRUE(ScratchFilePath(path));
  std::filesystem::remove(path);
  gSampleClipboardFrames = 4;
  // The alert takes the Return posted before it.
  EventRecord event;
  PostEvent(EventRecord{kKeyDown, 13, 0, {}, 0});
  ImportScratchIntoTable();
  EXPECT_FALSE(TakeInputEvent(event));
  EXPECT_EQ(t.length, 10);
  EXPECT_EQ(t.values[0], 7.0f);
  EXPECT_EQ(gTableUndo.state, 0);
  // A read-only file is read.
  WriteScratch({0, 0});
  std::filesystem::permissions(path, std::filesystem::perms::owner_read);
  PostEvent(EventRecord{kKeyDown, 13, 0, {}, 0});
  ImportScratchIntoTable();
  EXPECT_TRUE(TakeInputEvent(event)) << "no alert";
  EXPECT_EQ(t.length, 2);
  EXPECT_EQ(t.values[0], 64.0f);
}

}  // namespace
