// The Midi Processor Library: the built-in processors' rows, New's record, Cut, Copy, Paste and
// Duplicate with their rows, names, alerts and beeps; copies that start off and keep their id;
// a Cut record retired, not freed under the engine; and pasted Table pointers fetched again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/records/BuiltinTables.h"
#include "data/records/TableRecord.h"
#include "platform/ui/services/SystemServices.h"
#include "tests/ui/midi/MidiProcessorFixture.h"

namespace {

using Names = std::vector<std::string>;

// Adds no set-up of its own: the tests count on the base leaving two processors in the library,
// both off and the first selected, and one Table at gTables[0].
class MidiProcessorLibraryTest : public MidiProcessorTest {};

TEST_F(MidiProcessorLibraryTest, TheBuiltInProcessorsAreListedOff) {
  const Names rows = {"  Preset Changer", "  Program Changer"};
  EXPECT_EQ(ListWindowRows(kMidiProcessorLibrary), rows);
  const MidiProcessorRecord& preset = Processor(0);
  const MidiProcessorRecord& program = Processor(1);
  EXPECT_EQ(preset.wrap, 1);
  EXPECT_EQ(program.wrap, 0);
  // In the fields checked here the two differ only in wrap; the loop covers what they share.
  for (const MidiProcessorRecord* p : {&preset, &program}) {
    EXPECT_EQ(p->enabled, 0);
    EXPECT_EQ(p->nextKey, 96);
    EXPECT_EQ(p->previousKey, 95);
    EXPECT_EQ(p->noteOutKind, kProgramChangeKind);
    EXPECT_EQ(p->noteOutChoice, 132);
    // The address is compared, not the contents: a processor without a Table of its own points at
    // the one shared default record.
    EXPECT_EQ(p->noteTable, &gDefaultTable);
    EXPECT_EQ(p->controlTable, &gDefaultTable);
  }
}

// Each row acts on the library the rows before it left.
TEST_F(MidiProcessorLibraryTest, TheOperationSetKeepsRowsAndEditorInStep) {
  // What one step does and the state expected after it: the alert's code (0 for none), the beeps
  // of this step alone, every row of the list, and the zero-based row selected.
  struct Step {
    const char* what;
    std::function<void()> act;
    int alert;
    int beeps;
    Names rows;
    int32_t selected;
  };
  // The steps share one library and one clipboard, so their order matters: the library holds 2, 3,
  // 3, 4, 5, 4, 3 and 4 processors after them. The last Paste yields two stars because the Cut
  // before it put a record already named with one star on the clipboard.
  const Step steps[] = {
      {"Paste before any copy beeps", MidiProcessorLibraryPaste, 0, 1, {"  Preset Changer", "  Program Changer"}, 0},
      {"New: the third, on", MidiProcessorLibraryNew, 0, 0,
       {"  Preset Changer", "  Program Changer", "\xa5 MProcess 3"}, 2},
      {"a processor that is on is not cut", MidiProcessorLibraryCut, 103, 0,
       {"  Preset Changer", "  Program Changer", "\xa5 MProcess 3"}, 2},
      {"Copy of one that is on and Paste: the copy is off", [] { MidiProcessorLibraryCopy(); MidiProcessorLibraryPaste(); },
       0, 0, {"  Preset Changer", "  Program Changer", "\xa5 MProcess 3", "  MProcess 3*"}, 3},
      {"Duplicate of one that is on", [] { Select(2); MidiProcessorLibraryDuplicate(); }, 0, 0,
       {"  Preset Changer", "  Program Changer", "\xa5 MProcess 3", "  MProcess 3*", "  MProcess 3*"}, 4},
      {"Cut of the first row selects the new last row", [] { Select(0); MidiProcessorLibraryCut(); }, 0, 0,
       {"  Program Changer", "\xa5 MProcess 3", "  MProcess 3*", "  MProcess 3*"}, 3},
      {"Cut of a lower row selects the row above", [] { Select(2); MidiProcessorLibraryCut(); }, 0, 0,
       {"  Program Changer", "\xa5 MProcess 3", "  MProcess 3*"}, 1},
      {"Paste gives the cut one back, starred again", MidiProcessorLibraryPaste, 0, 0,
       {"  Program Changer", "\xa5 MProcess 3", "  MProcess 3*", "  MProcess 3**"}, 3},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // The beep counter runs on through the steps, so each one is measured from its own start.
    const uint32_t beeps = SysBeepCount();
    // AlertOf runs the step, so this line must come before the checks of its results.
    EXPECT_EQ(AlertOf(s.act), s.alert);
    EXPECT_EQ(SysBeepCount() - beeps, static_cast<uint32_t>(s.beeps));
    EXPECT_EQ(ListWindowRows(kMidiProcessorLibrary), s.rows);
    EXPECT_EQ(gSelectedMidiProcessor, s.selected);
    EXPECT_EQ(gEditedMidiProcessor, s.selected);
    // The slot after the last processor must be null after growing and after shrinking, so a Cut
    // has to clear the slot it vacates.
    EXPECT_EQ(gMidiProcessors[gMidiProcessorCount], nullptr);
    // The pane counts from one: the processor at index 3 shows as 4.
    EXPECT_EQ(PaneOf(kProcessorEditor, kProcessorNumberPane)->value, gEditedMidiProcessor + 1);
  }
  // Row 2 is now the Duplicate, since the pasted copy that stood there was cut in the seventh
  // step.
  EXPECT_EQ(Processor(2).id, Processor(1).id) << "a copy keeps the id it was copied with";
  EXPECT_EQ(Processor(2).enabled, 0);
  // The sixth and seventh steps each retired one record; the Cut refused with alert 103 retired
  // none.
  EXPECT_EQ(RetiredRecordCount(), 2) << "a cut processor waits on the retire list";
  CaptureWindow(kMidiProcessorLibraryWindow, "midi-processor-library");
}

TEST_F(MidiProcessorLibraryTest, NewMakesAProcessorThatIsOnAndOpensTheEditor) {
  MidiProcessorLibraryNew();
  ASSERT_EQ(gMidiProcessorCount, 3);
  const MidiProcessorRecord& p = Processor(2);
  // The name carries the one-based number, so the processor at index 2 is called 3.
  EXPECT_EQ(std::string(p.name), "MProcess 3");
  EXPECT_EQ(p.enabled, 1);
  EXPECT_EQ(p.nextKey, 37);
  EXPECT_EQ(p.previousKey, 36);
  EXPECT_EQ(p.noteOutKind, kControlChangeKind);
  EXPECT_EQ(p.noteOutData1, 1);
  // On this pane a controller's code is its number plus one, so controller 1 is held as choice 2
  // and must agree with the kind and first data byte above.
  EXPECT_EQ(p.noteOutChoice, 2);
  EXPECT_EQ(p.threshold, 90);
  EXPECT_EQ(p.controlOutChoice, 61);
  EXPECT_FLOAT_EQ(p.holdTime, 0.1f);
  EXPECT_EQ(p.noteTable, &gDefaultTable);
  EXPECT_NE(p.id, Processor(0).id);
  EXPECT_EQ(gEditedMidiProcessor, 2);
  EXPECT_EQ(gWindows[kProcessorEditor].zRank, 0) << "the editor comes to the front";
}

TEST_F(MidiProcessorLibraryTest, TheOnlyProcessorIsNotCut) {
  // With row 1 cut the selection falls to row 0, so the second Cut is aimed at the one processor
  // left. That processor is off, so the refusal comes from the count and not from the rule against
  // cutting one that is on.
  Select(1);
  MidiProcessorLibraryCut();
  ASSERT_EQ(gMidiProcessorCount, 1);
  EXPECT_EQ(AlertOf(MidiProcessorLibraryCut), 81);
  EXPECT_EQ(gMidiProcessorCount, 1);
  EXPECT_EQ(ListWindowRows(kMidiProcessorLibrary), Names{"  Preset Changer"});
}

// An image copied while Table 1 was one record, pasted after the Table was cut and another
// took its number: the copy names the record now under its numbers, the Default Table for 0,
// and the last Table for a number above the library.
TEST_F(MidiProcessorLibraryTest, PastedAndDuplicatedCopiesFetchTheirTablesAgain) {
  // The library holds pointers to its records, so this reference still names the same processor
  // after Paste adds another.
  MidiProcessorRecord& source = Processor(0);
  // Table numbers count from one: 1 means gTables[0], and 0 means the Default Table.
  source.noteTableNumber = 1;
  source.noteTable = gTables[0];
  // Only the number is out of range, with one Table in the library; the pointer beside it is still
  // good when the copy is taken.
  source.controlTableNumber = 5;
  source.controlTable = gTables[0];
  MidiProcessorLibraryCopy();
  // The checks compare only its address, so a cleared record will do.
  auto* replacement = static_cast<TableRecord*>(AllocClear(sizeof(TableRecord)));
  ASSERT_NE(replacement, nullptr);
  TableRecord* cut = gTables[0];
  gTables[0] = replacement;
  // The live processor is moved to the new Table before the old one is freed. After that only the
  // clipboard image holds the old address, so Paste has to go by the numbers.
  source.noteTable = replacement;
  source.controlTable = replacement;
  FreeTable(cut);
  MidiProcessorLibraryPaste();
  ASSERT_EQ(gMidiProcessorCount, 3);
  EXPECT_EQ(Processor(2).noteTable, replacement);
  EXPECT_EQ(Processor(2).controlTableNumber, 1) << "a number above the library becomes the last Table";
  EXPECT_EQ(Processor(2).controlTable, replacement);
  // Only the number changes and the pointer still names the replacement, so a Duplicate that
  // copied the pointer as it stands would fail the last check.
  source.noteTableNumber = 0;
  // Paste left its new copy selected, so the source has to be selected again.
  Select(0);
  MidiProcessorLibraryDuplicate();
  EXPECT_EQ(Processor(3).noteTable, &gDefaultTable);
}

}  // namespace
