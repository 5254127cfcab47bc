// The Midi Snapshot Library: New capturing the live MIDI state, Cut, Copy, Paste and Duplicate
// with their rows, menu items, names, alerts and beeps; the refusals; the editor following a
// Cut; and the Snap Set corners kept on their snapshots through a Cut and a saved Setup.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/setup/ReadSetupFile.h"
#include "data/setup/SaveSetup.h"
#include "midi/queues/MidiDoors.h"
#include "platform/ui/services/SystemServices.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/midi/MidiSnapshotFixture.h"

namespace {

using Names = std::vector<std::string>;

class MidiSnapshotLibraryTest : public MidiSnapshotTest {
 protected:
  static void Select(int32_t row) { SelectListWindowRow(kMidiSnapshotLibrary, row); }
};

// Each row acts on the library the rows before it left.
TEST_F(MidiSnapshotLibraryTest, TheOperationSetKeepsRowsMenuAndEditorInStep) {
  struct Step {
    const char* what;
    std::function<void()> act;
    int alert;
    int beeps;
    Names names;
    int32_t selected;
    int32_t shown;  // gCurrentMidiSnapshot
  };
  const Step steps[] = {
      {"Paste before any copy beeps", MidiSnapshotLibraryPaste, 0, 1, {"Empty Snapshot"}, 0, 0},
      {"the only snapshot is not cut", MidiSnapshotLibraryCut, 81, 0, {"Empty Snapshot"}, 0, 0},
      {"New", [] { MidiSnapshotLibraryNew(); }, 0, 0, {"Empty Snapshot", "Control Snap 2"}, 1, 1},
      {"a snapshot a corner uses is not cut", [] { Select(0); MidiSnapshotLibraryCut(); }, 83, 0,
       {"Empty Snapshot", "Control Snap 2"}, 0, 1},
      {"Copy of a used one and Paste", [] { MidiSnapshotLibraryCopy(); MidiSnapshotLibraryPaste(); }, 0, 0,
       {"Empty Snapshot", "Control Snap 2", "Empty Snapshot*"}, 2, 2},
      {"Duplicate", [] { Select(1); MidiSnapshotLibraryDuplicate(); }, 0, 0,
       {"Empty Snapshot", "Control Snap 2", "Empty Snapshot*", "Control Snap 2*"}, 3, 3},
      {"a 15-character name's copy keeps 14 before its star", MidiSnapshotLibraryDuplicate, 0, 0,
       {"Empty Snapshot", "Control Snap 2", "Empty Snapshot*", "Control Snap 2*", "Control Snap 2*"}, 4, 4},
      {"Cut of a lower row keeps the editor on its snapshot", [] { Select(1); MidiSnapshotLibraryCut(); }, 0, 0,
       {"Empty Snapshot", "Empty Snapshot*", "Control Snap 2*", "Control Snap 2*"}, 0, 3},
      {"Cut of the shown snapshot moves the editor to the selection", [] { Select(3); MidiSnapshotLibraryCut(); }, 0, 0,
       {"Empty Snapshot", "Empty Snapshot*", "Control Snap 2*"}, 2, 2},
      {"a short name's copies get one more star each", [] {
         SetField(Snapshot(2).name, "Pad");  // as the editor renames the snapshot it shows
         ShowRenamedMidiSnapshot();
         MidiSnapshotLibraryDuplicate();
         MidiSnapshotLibraryDuplicate();
       }, 0, 0, {"Empty Snapshot", "Empty Snapshot*", "Pad", "Pad*", "Pad**"}, 4, 4},
      {"Paste gives the cut one back", MidiSnapshotLibraryPaste, 0, 0,
       {"Empty Snapshot", "Empty Snapshot*", "Pad", "Pad*", "Pad**", "Control Snap 2*"}, 5, 5},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    const uint32_t beeps = SysBeepCount();
    EXPECT_EQ(AlertOf(s.act), s.alert);
    EXPECT_EQ(SysBeepCount() - beeps, static_cast<uint32_t>(s.beeps));
    EXPECT_EQ(NamesOf(kMidiSnapshotLibrary), s.names);
    EXPECT_EQ(gSelectedMidiSnapshot, s.selected);
    EXPECT_EQ(gCurrentMidiSnapshot, s.shown);
    ExpectInStep(kMidiSnapshotLibrary, kMidiSnapshotMenuId);
    EXPECT_EQ(PaneOf(kMidiSnapshotEditorWindow, kSnapshotNumberPane)->value, gCurrentMidiSnapshot + 1);
  }
  const Names rows = {"\xa5 Empty Snapshot", "  Empty Snapshot*", "  Pad", "  Pad*", "  Pad**", "  Control Snap 2*"};
  EXPECT_EQ(ListWindowRows(kMidiSnapshotLibrary), rows) << "only the corners' snapshot has the bullet";
  EXPECT_EQ(Snapshot(1).inSnapSet, 1) << "a copy keeps the used mark it was copied with";
  EXPECT_NE(Snapshot(1).id, Snapshot(0).id);
  EXPECT_EQ(RetiredRecordCount(), 0) << "a cut snapshot is freed at once";
  EXPECT_EQ(gWindows[kMidiSnapshotEditorWindow].zRank, 0) << "the editor comes to the front";
  CaptureWindow(kMidiSnapshotLibraryWindow, "midi-snapshot-library");
}

// A snapshot made after MIDI arrived holds the last value of every cell; the Empty Snapshot of
// start-up, before any, holds none and is what every corner names.
TEST_F(MidiSnapshotLibraryTest, NewCapturesTheLiveStateAndStartUpMadeTheEmptySnapshot) {
  const MidiSnapshotRecord& empty = Snapshot(0);
  EXPECT_EQ(std::string(empty.name), "Empty Snapshot");
  EXPECT_EQ(empty.inSnapSet, 1);
  for (const auto& row : empty.cells)
    for (uint8_t cell : row) ASSERT_EQ(cell, 0);
  for (const SnapSetRecord& set : gSnapSets)
    for (const SnapSetCorner& corner : set.corners) {
      EXPECT_EQ(corner.snapshot, &empty);
      EXPECT_EQ(corner.snapshotIndex, 0);
    }
  EXPECT_EQ(std::string(gSnapSets[127].name), "Snap Set 128");
  EXPECT_EQ(ListWindowRows(kMidiSnapshotLibrary), Names{"\xa5 Empty Snapshot"});

  PostNote(0x90, 60, 100);
  PostChannelMessage(0xB3, 7, 99);
  PostNote(0x90, 60, 80);
  ASSERT_EQ(MidiSnapshotLibraryNew(), 1);
  const MidiSnapshotRecord& made = Snapshot(1);
  EXPECT_EQ(made.cells[16][60], 80) << "the newest value of note-on 60, channel 1";
  EXPECT_EQ(made.cells[48 + 3][7], 99) << "controller 7 on channel 4";
  EXPECT_EQ(made.inSnapSet, 0);
  EXPECT_EQ(std::string(made.name), "Control Snap 2");
  EXPECT_EQ(Lines(), (Names{" 1  NON   60   80", " 4  CTR    7   99"})) << "the editor shows it";
}

// A Setup whose snapshots could not be read gets the Empty Snapshot: corners that kept numbers
// from the file name it by number too, so that a save writes what the corners point at.
TEST_F(MidiSnapshotLibraryTest, TheEmptySnapshotOfANewLibraryNamesEveryCornerByNumber) {
  ClearAllLibraries();
  gSnapSets[3].corners[1].snapshotIndex = 5;
  gSnapSets[127].corners[3].snapshotIndex = 127;
  PostChannelMessage(0xB0, 1, 20);
  CreateEmptySnapshot();
  ASSERT_EQ(gMidiSnapshotCount, 1);
  EXPECT_EQ(CornerOffItsSnapshot(), "");
  EXPECT_EQ(Snapshot(0).cells[48][1], 20) << "made later, it holds the live state";
  EXPECT_EQ(ListWindowRows(kMidiSnapshotLibrary), Names{"\xa5 Empty Snapshot"});
  EXPECT_EQ(MenuItems(kMidiSnapshotMenuId, 4), Names{"Empty Snapshot"});
}

// A full library refuses New, Paste and Duplicate; a failed allocation tells once and changes
// nothing.
TEST_F(MidiSnapshotLibraryTest, AFullLibraryAndNoMemoryChangeNothing) {
  MidiSnapshotLibraryCopy();
  while (gMidiSnapshotCount < kMaxMidiSnapshots) ASSERT_GE(MidiSnapshotLibraryNew(), 0);
  const Names full = NamesOf(kMidiSnapshotLibrary);
  EXPECT_EQ(AlertOf([] { MidiSnapshotLibraryNew(); }), 89);
  EXPECT_EQ(AlertOf(MidiSnapshotLibraryPaste), 89);
  EXPECT_EQ(AlertOf(MidiSnapshotLibraryDuplicate), 89);
  EXPECT_EQ(NamesOf(kMidiSnapshotLibrary), full);
  EXPECT_EQ(std::string(Snapshot(127).name), "Control Snap 12") << "the name field holds 15 characters";
  Select(5);
  ASSERT_EQ(AlertOf(MidiSnapshotLibraryCut), 0);
  FailNextAllocations(1);
  EXPECT_EQ(MidiSnapshotLibraryNew(), -1);
  EXPECT_EQ(allocationAlerts_, 1);
  EXPECT_EQ(gMidiSnapshotCount, kMaxMidiSnapshots - 1);
  ExpectInStep(kMidiSnapshotLibrary, kMidiSnapshotMenuId);
}

// Corners on snapshots above a cut row keep naming their records, in memory and in a Setup
// saved and read back; the editor's snapshot stays below the count.
TEST_F(MidiSnapshotLibraryTest, CornersStayOnTheirSnapshotsThroughACutAndASavedSetup) {
  for (int i = 0; i < 5; ++i) ASSERT_GE(MidiSnapshotLibraryNew(), 0);  // 1..5
  AssignEverywhere(1);
  Assign(0, 0, 3);
  Assign(9, 2, 4);
  Assign(127, 3, 5);
  SetField(Snapshot(5).name, "Top");
  Snapshot(5).cells[48][1] = 42;
  gCurrentMidiSnapshot = 5;
  Select(2);
  ASSERT_EQ(AlertOf(MidiSnapshotLibraryCut), 0);
  EXPECT_EQ(CornerOffItsSnapshot(), "");
  EXPECT_EQ(gSnapSets[0].corners[0].snapshotIndex, 2);
  EXPECT_EQ(gSnapSets[9].corners[2].snapshotIndex, 3);
  EXPECT_EQ(gSnapSets[127].corners[3].snapshotIndex, 4);
  EXPECT_EQ(gSnapSets[5].corners[1].snapshotIndex, 1) << "below the cut row";
  EXPECT_EQ(gCurrentMidiSnapshot, 4) << "the editor's snapshot moved down with it";
  Select(4);
  EXPECT_EQ(AlertOf(MidiSnapshotLibraryCut), 83);

  TempFolder folder;
  ScopedScriptedDialogs dialogs;
  gScriptedFileDialogs.saveAnswers.push_back(SaveFileAnswer{true, folder.Path("Corners Setup"), false});
  ASSERT_EQ(SaveSetup(), 0);
  ASSERT_TRUE(ReadSetupFile());
  ASSERT_EQ(gMidiSnapshotCount, 5);
  EXPECT_EQ(CornerOffItsSnapshot(), "");
  EXPECT_EQ(std::string(gSnapSets[127].corners[3].snapshot->name), "Top");
  EXPECT_EQ(gSnapSets[127].corners[3].snapshot->cells[48][1], 42);
  EXPECT_EQ(std::string(gSnapSets[9].corners[2].snapshot->name), "Control Snap 5");
  EXPECT_EQ(ListWindowRows(kMidiSnapshotLibrary)[4], "\xa5 Top");
  EXPECT_EQ(ListWindowRows(kMidiSnapshotLibrary)[0], "  Empty Snapshot") << "no corner names it any more";
}

}  // namespace
