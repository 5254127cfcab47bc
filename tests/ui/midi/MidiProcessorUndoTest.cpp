// The Midi Processor editor's undo, redo, copy and paste from the Edit commands: alternation,
// nothing before an edit or after switching processor, Paste keeping the name, Table pointers
// fetched again after a Table was cut, and the engine's run-time fields left alone. Also the
// label over pane 21 in pixels.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/menus/EditCommands.h"
#include "app/menus/MenuBar.h"
#include "data/records/BuiltinTables.h"
#include "data/records/TableRecord.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/drawing/Text.h"
#include "platform/ui/services/SystemServices.h"
#include "tests/ui/midi/MidiProcessorFixture.h"
#include "ui/setup/SetupText.h"

namespace {

class MidiProcessorUndoTest : public MidiProcessorTest {
 protected:
  void SetUp() override {
    MidiProcessorTest::SetUp();
    MidiProcessorLibraryNew();  // processor 2, "MProcess 3", shown in the editor in front
    Pump();
  }
  static MidiProcessorRecord& Edited() { return *EditedMidiProcessorRecord(); }
  static void TypeInto(int16_t pane, const std::string& text) {
    const Rect w = WindowContentRect(gWindows[kProcessorEditor].window);
    const Rect r = PaneBounds(kProcessorEditor, pane);
    QTest::mouseClick(DesktopHandle(), Qt::LeftButton, {}, Q(P(w.left + (r.left + r.right) / 2, w.top + (r.top + r.bottom) / 2)));
    Type(text);
    PostKey(13);
    Pump();
  }
  static bool SameBytes(const MidiProcessorRecord& a, const MidiProcessorRecord& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
  }
  // Dark label pixels (the second, dark grey pass) in the label's rectangle.
  static int DarkLabelPixels() {
    const QImage image = PortImage(gWindows[kProcessorEditor].window);
    int dark = 0;
    for (int y = 229; y < 243; ++y)
      for (int x = 249; x < 313; ++x)
        if (qRed(image.pixel(x, y)) < 0x70) ++dark;
    return dark;
  }
};

TEST_F(MidiProcessorUndoTest, UndoAndRedoAlternateOnTheProcessorTheyWereTakenOf) {
  const MidiProcessorRecord start = Edited();
  UndoCommand();
  EXPECT_TRUE(SameBytes(Edited(), start)) << "nothing to undo before an edit";
  TypeInto(kNoteInChannelPane, "3");
  TypeInto(kForwardKeyPane, "50");
  ASSERT_EQ(Edited().noteInChannel, 2);
  UndoCommand();
  EXPECT_EQ(Edited().nextKey, 37);
  EXPECT_EQ(Edited().noteInChannel, 2);
  EXPECT_EQ(GetMenuItemText(kEditMenuId, 1), "Redo");
  UndoCommand();
  EXPECT_EQ(Edited().nextKey, 50);
  EXPECT_EQ(GetMenuItemText(kEditMenuId, 1), "Undo");
  UndoCommand();
  EXPECT_EQ(Edited().nextKey, 37);
  // Another processor shown: its Undo does nothing to it or to the first.
  gEditedMidiProcessor = 0;
  const MidiProcessorRecord other = Processor(0);
  UndoCommand();
  EXPECT_TRUE(SameBytes(Processor(0), other));
  EXPECT_EQ(Processor(2).nextKey, 37);
  // A Cut moved the library: the image may name another processor now.
  gEditedMidiProcessor = 2;
  Select(1);
  MidiProcessorLibraryCut();
  gEditedMidiProcessor = 1;
  const MidiProcessorRecord moved = Edited();
  UndoCommand();
  EXPECT_TRUE(SameBytes(Edited(), moved));
}

TEST_F(MidiProcessorUndoTest, PasteKeepsTheNameAndTheRunningStateAndRelinksTables) {
  const uint32_t beeps = SysBeepCount();
  PasteCommand();
  EXPECT_EQ(SysBeepCount() - beeps, 1u) << "an empty clipboard beeps";
  // The Preset Changer copied, with Table 1 on its note side.
  gEditedMidiProcessor = 0;
  Processor(0).noteTableNumber = 1;
  Processor(0).noteTable = gTables[0];
  CopyCommand();
  gEditedMidiProcessor = 2;
  // Table 1 is cut and another takes its number before the paste.
  auto* replacement = static_cast<TableRecord*>(AllocClear(sizeof(TableRecord)));
  ASSERT_NE(replacement, nullptr);
  FreeTable(gTables[0]);
  gTables[0] = replacement;
  Processor(0).noteTable = replacement;
  Edited().stepPosition = 7;
  Edited().noteSounding = 1;
  Edited().activity = 33.0f;
  PasteCommand();
  EXPECT_EQ(std::string(Edited().name), "MProcess 3");
  EXPECT_EQ(Edited().nextKey, 96);
  EXPECT_EQ(Edited().noteOutKind, kProgramChangeKind);
  EXPECT_EQ(Edited().enabled, 0);
  EXPECT_EQ(Edited().noteTable, replacement);
  EXPECT_EQ(Edited().stepPosition, 7) << "the engine's running state stays";
  EXPECT_EQ(Edited().noteSounding, 1);
  EXPECT_FLOAT_EQ(Edited().activity, 33.0f);
  EXPECT_EQ(ListWindowRows(kMidiProcessorLibrary)[2], "  MProcess 3") << "the row follows the on flag";
  // Undo restores the record as it was, name and Table pointer included.
  UndoCommand();
  EXPECT_EQ(Edited().nextKey, 37);
  EXPECT_EQ(Edited().enabled, 1);
  EXPECT_EQ(Edited().noteTable, &gDefaultTable);
  EXPECT_EQ(Edited().stepPosition, 7);
  EXPECT_EQ(ListWindowRows(kMidiProcessorLibrary)[2], "\xa5 MProcess 3");
}

// A note output labels pane 21 "Threshold", any other "CTab"; a Rotary processor shows its mode
// after a full redraw.
TEST_F(MidiProcessorUndoTest, TheLabelOverPane21FollowsTheOutput) {
  Edited().mode = kMidiProcessorModeRotary;
  Edited().controlOutChoice = 61;
  DrawMidiProcessorEditor(nullptr);
  const int threshold = DarkLabelPixels();
  EXPECT_FALSE(IsMenuItemEnabled(kProcessorModeMenuId, kRotaryItem));
  Edited().controlOutChoice = 300;
  DrawMidiProcessorEditor(nullptr);
  const int table = DarkLabelPixels();
  EXPECT_TRUE(IsMenuItemEnabled(kProcessorModeMenuId, kRotaryItem));
  EXPECT_GT(table, 0);
  EXPECT_GT(threshold, table) << "\"Threshold\" is longer than \"CTab\"";
  EXPECT_EQ(PaneOf(kProcessorEditor, kHoldTimePane)->face, kItalicFace);
  CaptureWindow(kProcessorEditor, "midi-processor-editor");
}

}  // namespace
