// The Midi Snapshot editor: its lines and their order, Add, the pop-up edits under a held
// button (and a short press that only selects), deletes, rename with undo and redo, the
// clipboard, and the pictures of the window.
#include <gtest/gtest.h>

#include <QMenu>
#include <QTest>
#include <cstring>
#include <string>
#include <vector>

#include "app/fields/NameField.h"
#include "app/menus/MenuBar.h"
#include "platform/Clock.h"
#include "platform/ui/events/MouseTracking.h"
#include "platform/ui/services/SystemServices.h"
#include "tests/app/fields/FieldFixture.h"
#include "ui/setup/SetupText.h"
#include "tests/ui/midi/MidiSnapshotFixture.h"
#include "ui/midi/MidiSnapshotEditor.h"
#include "ui/midi/MidiSnapshotEventClicks.h"

namespace {

using Lines_ = std::vector<std::string>;

constexpr int kChannelX = 30;
constexpr int kKindX = 60;
constexpr int kNumberX = 98;
constexpr int kValueX = 135;

class MidiSnapshotEditorTest : public MidiSnapshotTest {
 protected:
  void SetUp() override {
    MidiSnapshotTest::SetUp();
    ShowWindowInFront(kMidiSnapshotEditorWindow);
    Pump();
  }
  static MidiSnapshotRecord& Shown() { return *CurrentMidiSnapshotRecord(); }
  static void Clear(MidiSnapshotRecord& s) { std::memset(s.cells, 0, sizeof s.cells); }
  static Point Global(int h, int v) {
    const Rect r = WindowContentRect(gWindows[kMidiSnapshotEditorWindow].window);
    return P(r.left + h, r.top + v);
  }
  // The middle of line `line` (the list scrolled to its top) in a column.
  static Point LineAt(int line, int x) { return Global(x, kSnapshotListTop + 14 * line + 7); }
  // A real press at a global point, taken from the queue as the main loop takes it.
  static void PressAt(Point at) {
    QTest::mousePress(DesktopHandle(), Qt::LeftButton, {}, Q(at));
    EventRecord down;
    do {
      ASSERT_TRUE(TakeInputEvent(down));
    } while (down.what != kMouseDown);
    gClickPoint = down.where;
    gMouseDownModifiers = 0;
  }
  // Holds the button on a line's column until its pop-up opens, and chooses `item` there (0:
  // Escape); Return answers an alert the choice shows. Whether a pop-up opened.
  static bool Hold(int line, int x, int item, bool answerAlert = false) {
    static bool opened;
    opened = false;
    const Point at = LineAt(line, x);
    PressAt(at);
    WhenPopUpOpens([item, answerAlert](QMenu* menu) {
      opened = true;
      if (item == 0) {
        QTest::keyClick(menu, Qt::Key_Escape);
        return;
      }
      QTest::mouseMove(menu->windowHandle(), MenuItemCentre(menu, item));
      QTest::mouseRelease(menu->windowHandle(), Qt::LeftButton, {}, MenuItemCentre(menu, item));
      if (answerAlert) PostEvent(EventRecord{kKeyDown, 13, 0, {}, 0});
    });
    ScriptAt(60, [at] { QTest::mouseRelease(FieldTestHandle(), Qt::LeftButton, {}, Q(at)); });
    StartScript();
    MidiSnapshotListClick();
    UnrunScriptSteps();
    QTest::mouseRelease(DesktopHandle(), Qt::LeftButton, {}, Q(at));
    FlushEvents();
    return opened;
  }
};

// Lines come by kind, then channel, then first data byte, each in its kind's form; cells above
// 127 read as they are held, and the rows of system statuses are never listed.
TEST_F(MidiSnapshotEditorTest, LinesComeInRowOrderInTheirKindsForms) {
  MidiSnapshotRecord& s = Shown();
  s.cells[17][61] = 100;
  s.cells[16][127] = 5;
  s.cells[0][60] = 1;
  s.cells[32 + 15][0] = 7;
  s.cells[48 + 9][7] = 200;
  s.cells[64][0] = 3;
  s.cells[80 + 1][0] = 90;
  s.cells[96][64] = 64;
  s.cells[112][0] = 1;
  s.cells[127][5] = 9;
  RebuildMidiSnapshotList();
  const Lines_ expected = {" 1  NOF   60    1", " 1  NON  127    5", " 2  NON   61  100", "16  PKP    0    7",
                           "10  CTR    7  200", " 1  PGC         3", " 2  PRS        90", " 1  PBD   64   64"};
  EXPECT_EQ(Lines(), expected);
  EXPECT_EQ(gMidiSnapshotEventCount, 8);
  EXPECT_EQ(gMidiSnapshotEvents[4].row, 57);
  EXPECT_EQ(gMidiSnapshotEvents[4].kind, 0xB0);
  CaptureWindow(kMidiSnapshotEditorWindow, "midi-snapshot-editor");
}

// Add sets the first free controller of the lowest channel to 64; past 1,024 events the list
// stops with alert 91, and Add refuses at 1,024 lines.
TEST_F(MidiSnapshotEditorTest, AddTakesTheFirstFreeControllerUpTo1024Events) {
  AddMidiSnapshotEvent();
  EXPECT_EQ(Lines(), Lines_{" 1  CTR    0   64"});
  Shown().cells[48][1] = 10;
  RebuildMidiSnapshotList();
  AddMidiSnapshotEvent();
  EXPECT_EQ(Lines().back(), " 1  CTR    2   64");
  EXPECT_EQ(Shown().cells[48][2], 64);

  Clear(Shown());
  for (int i = 0; i < 1025; ++i) Shown().cells[48 + i / 128][i % 128] = 1;
  EXPECT_EQ(AlertOf(RebuildMidiSnapshotList), 91);
  EXPECT_EQ(ListRowCount(gMidiSnapshotEventList), 1024);
  EXPECT_EQ(AlertOf(AddMidiSnapshotEvent), 91);
  EXPECT_EQ(Shown().cells[48 + 8][1], 0);
  Shown().cells[48 + 8][0] = 0;
  Shown().cells[48][0] = 0;
  EXPECT_EQ(AlertOf(RebuildMidiSnapshotList), 0);
  EXPECT_EQ(AlertOf(AddMidiSnapshotEvent), 0);
  EXPECT_EQ(Shown().cells[48][0], 64);
  EXPECT_EQ(AlertOf(AddMidiSnapshotEvent), 91);
}

// Each pop-up edit from the same three lines: what it writes, the line's text and the alert.
TEST_F(MidiSnapshotEditorTest, PopUpsMoveOrChangeTheCellUnderTheLine) {
  struct Case {
    const char* what;
    int line;
    int x;
    int item;
    bool opens;
    int alert;
    int row;  // where the value of the line's cell is afterwards
    int column;
    const char* text;
  };
  const Case cases[] = {
      {"a new value", 0, kValueX, 101, true, 0, 16, 60, " 1  NON   60  101"},
      {"another channel", 0, kChannelX, 5, true, 0, 18, 60, " 3  NON   60  100"},
      {"onto an occupied cell", 0, kChannelX, 4, true, 94, 16, 60, " 1  NON   60  100"},
      {"another kind keeps the column", 0, kKindX, 4, true, 0, 64, 60, " 1  PGC       100"},
      {"another controller", 2, kNumberX, 9, true, 0, 48, 9, " 1  CTR    9   50"},
      {"chosen nothing", 2, kNumberX, 0, true, 0, 48, 7, " 1  CTR    7   50"},
      {"outside the columns", 2, 165, 0, false, 0, 48, 7, " 1  CTR    7   50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MidiSnapshotRecord& s = Shown();
    Clear(s);
    s.cells[16][60] = 100;
    s.cells[17][60] = 90;
    s.cells[48][7] = 50;
    RebuildMidiSnapshotList();
    NoteAlertByCode(0);
    const uint8_t before = s.cells[c.line == 2 ? 48 : 16][c.line == 2 ? 7 : 60];
    EXPECT_EQ(Hold(c.line, c.x, c.item, c.alert != 0), c.opens);
    EXPECT_EQ(LastNoteAlertCode(), c.alert);
    EXPECT_EQ(s.cells[c.row][c.column], c.x == kValueX ? 101 : before);
    EXPECT_EQ(ListCellText(gMidiSnapshotEventList, static_cast<int16_t>(c.line)), c.text);
    EXPECT_EQ(s.cells[17][60], 90) << "the other note stays";
    if (c.opens) {
      const Point back = GetGlobalMouse();
      const Point at = LineAt(c.line, c.x);
      EXPECT_EQ(back.h, at.h) << "the pointer goes back where the menu opened";
      EXPECT_EQ(back.v, at.v);
    }
  }
}

// A program line has no first data byte to choose; a short press only selects.
TEST_F(MidiSnapshotEditorTest, NoNumberPopUpForProgramsAndAShortPressOnlySelects) {
  MidiSnapshotRecord& s = Shown();
  s.cells[64][0] = 3;
  s.cells[80][0] = 4;
  s.cells[96][64] = 5;
  RebuildMidiSnapshotList();
  for (int line = 0; line < 3; ++line) EXPECT_FALSE(Hold(line, kNumberX, 0)) << line;

  static bool opened = false;
  WhenPopUpOpens([](QMenu* menu) {
    opened = true;
    QTest::keyClick(menu, Qt::Key_Escape);
  });
  const Point at = LineAt(2, kValueX);
  PressAt(at);
  ScriptAt(1, [at] { QTest::mouseRelease(FieldTestHandle(), Qt::LeftButton, {}, Q(at)); });
  StartScript();
  MidiSnapshotListClick();
  EXPECT_EQ(UnrunScriptSteps(), 0);
  FlushEvents();
  EXPECT_FALSE(opened);
  EXPECT_TRUE(ListCellSelected(gMidiSnapshotEventList, 2));
  EXPECT_EQ(s.cells[96][64], 5);
}

// Deleting selected lines apart and side by side removes exactly their cells.
TEST_F(MidiSnapshotEditorTest, DeleteRemovesEverySelectedLine) {
  MidiSnapshotRecord& s = Shown();
  for (int c = 0; c < 5; ++c) s.cells[48][c] = static_cast<uint8_t>(c + 1);
  RebuildMidiSnapshotList();
  for (int16_t line : {1, 2, 4}) SetListSelect(gMidiSnapshotEventList, line, true);
  DeleteMidiSnapshotEvents();
  EXPECT_EQ(Lines(), (Lines_{" 1  CTR    0    1", " 1  CTR    3    4"}));
  const uint8_t left[] = {1, 0, 0, 4, 0};
  for (int c = 0; c < 5; ++c) EXPECT_EQ(s.cells[48][c], left[c]) << c;
  UndoRedoMidiSnapshot();
  EXPECT_EQ(Lines().size(), 5u) << "the delete is undone";
}

// A rename is undone and redone, shown in the Library and the menu; Undo belongs to the
// snapshot it was taken of.
TEST_F(MidiSnapshotEditorTest, RenameWithUndoAndRedo) {
  ASSERT_EQ(MidiSnapshotLibraryNew(), 1);
  ASSERT_EQ(gCurrentMidiSnapshot, 1);
  const Rect name = PaneBounds(kMidiSnapshotEditorWindow, kSnapshotNamePane);
  const Point at = Global((name.left + name.right) / 2, (name.top + name.bottom) / 2);
  PressAt(at);
  gClickedPane = kSnapshotNamePane;
  ScriptAt(1, [at] { QTest::mouseRelease(FieldTestHandle(), Qt::LeftButton, {}, Q(at)); });
  ScriptAt(3 * GetDblTime() / 4, [] {
    QTest::keyClick(FieldTestHandle(), Qt::Key_A, Qt::ControlModifier);
    for (char c : std::string("strings")) QTest::keyClick(FieldTestHandle(), c);
    QTest::keyClick(FieldTestHandle(), Qt::Key_Return);
  });
  StartScript();
  RenameMidiSnapshotPane();
  EXPECT_EQ(UnrunScriptSteps(), 0);
  FlushEvents();
  ASSERT_EQ(std::string(Shown().name), "strings");
  EXPECT_EQ(ListWindowRows(kMidiSnapshotLibrary)[1], "  strings");
  EXPECT_EQ(GetMenuItemText(kMidiSnapshotMenuId, 5), "strings");
  const int32_t id = Shown().id;
  EXPECT_EQ(MidiSnapshotUndoState(), 0);
  UndoRedoMidiSnapshot();
  EXPECT_EQ(std::string(Shown().name), "Control Snap 2");
  EXPECT_EQ(ListWindowRows(kMidiSnapshotLibrary)[1], "  Control Snap 2");
  EXPECT_EQ(GetMenuItemText(kEditMenuId, 1), "Redo");
  UndoRedoMidiSnapshot();
  EXPECT_EQ(std::string(Shown().name), "strings");
  EXPECT_EQ(GetMenuItemText(kMidiSnapshotMenuId, 5), "strings");
  EXPECT_EQ(Shown().id, id);
  StepMidiSnapshot(-1);
  ASSERT_EQ(gCurrentMidiSnapshot, 0);
  EXPECT_EQ(MidiSnapshotUndoState(), -1);
  UndoRedoMidiSnapshot();
  EXPECT_EQ(std::string(gMidiSnapshots[1]->name), "strings") << "Undo of another snapshot does nothing";
  EXPECT_EQ(std::string(Shown().name), "Empty Snapshot");
}

// Paste brings the cells of the copy and keeps the name and id; a snapshot a corner uses loses
// its used mark. An empty clipboard beeps.
TEST_F(MidiSnapshotEditorTest, PasteKeepsNameAndIdAndClearsTheUsedMark) {
  const uint32_t beeps = SysBeepCount();
  PasteMidiSnapshot();
  EXPECT_EQ(SysBeepCount() - beeps, 1u);
  ASSERT_EQ(MidiSnapshotLibraryNew(), 1);
  Shown().cells[48][1] = 33;
  CopyMidiSnapshot();
  StepMidiSnapshot(-1);
  const int32_t id = Shown().id;
  ASSERT_EQ(Shown().inSnapSet, 1);
  PasteMidiSnapshot();
  EXPECT_EQ(std::string(Shown().name), "Empty Snapshot");
  EXPECT_EQ(Shown().id, id);
  EXPECT_EQ(Shown().inSnapSet, 0);
  EXPECT_EQ(Lines(), Lines_{" 1  CTR    1   33"});
  UndoRedoMidiSnapshot();
  EXPECT_EQ(Lines(), Lines_{});
  EXPECT_EQ(Shown().inSnapSet, 1);
}

// The number pane and the arrows step through the snapshots and stop at the ends.
TEST_F(MidiSnapshotEditorTest, SteppingShowsEachSnapshot) {
  ASSERT_EQ(MidiSnapshotLibraryNew(), 1);
  Shown().cells[64][0] = 8;
  StepMidiSnapshot(1);
  EXPECT_EQ(gCurrentMidiSnapshot, 1);
  StepMidiSnapshot(-1);
  EXPECT_EQ(gCurrentMidiSnapshot, 0);
  EXPECT_EQ(Lines(), Lines_{});
  StepMidiSnapshot(-1);
  EXPECT_EQ(gCurrentMidiSnapshot, 0);
  StepMidiSnapshot(1);
  EXPECT_EQ(Lines(), Lines_{" 1  PGC         8"});
  EXPECT_EQ(PaneOf(kMidiSnapshotEditorWindow, kSnapshotNumberPane)->value, 2);
}

}  // namespace
