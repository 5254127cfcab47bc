// The Midi Snapshot windows' tests' fixture: the list windows' fixture with the data side's
// rows reaching the windows, the MIDI layer's live state behind New, the snapshot list, the
// "Empty Snapshot" and the editor's list made as start-up makes them, and helpers that stand
// in for Meta Control's corner assignments.
#pragma once

#include <string>
#include <vector>

#include "app/windows/ListWindowHooks.h"
#include "data/hooks/MidiAccess.h"
#include "data/libraries/SnapSetUse.h"
#include "data/records/MidiSnapshotDefaults.h"
#include "midi/queues/MidiQueues.h"
#include "midi/queues/MidiState.h"
#include "midi/setup/MidiAccessInstall.h"
#include "tests/ui/libraries/ListWindowFixture.h"
#include "ui/libraries/MidiSnapshotLibrary.h"
#include "ui/libraries/MidiSnapshotRows.h"
#include "ui/midi/MidiSnapshotEventList.h"
#include "ui/midi/MidiSnapshotUndo.h"

class MidiSnapshotTest : public ListWindowTest {
 protected:
  void SetUp() override {
    ListWindowTest::SetUp();
    DataUiHooks hooks;
    FillMenuHooks(hooks);
    FillListWindowHooks(hooks);
    SetDataUiHooks(hooks);
    InstallMidiAccess();
    ClearMidiState();
    ResetMidiQueues();
    CreateMidiSnapshotLibraryList();
    CreateEmptySnapshot();
    CreateMidiSnapshotEventList();
    ResetMidiSnapshotEditorImages();
  }
  void TearDown() override {
    ClearMidiState();
    ResetMidiQueues();
    SetMidiAccessHooks(MidiAccessHooks{});
    ListWindowTest::TearDown();
  }

  static MidiSnapshotRecord& Snapshot(int32_t index) { return *gMidiSnapshots[index]; }
  // As Meta Control assigns snapshot `index` to a corner: number, record, used mark and row.
  static void Assign(int set, int corner, int32_t index) {
    SnapSetCorner& c = gSnapSets[set].corners[corner];
    c.snapshotIndex = index;
    c.snapshot = gMidiSnapshots[index];
    gMidiSnapshots[index]->inSnapSet = 1;
    ShowMidiSnapshotLibraryRow(index);
  }
  // Every corner of every Snap Set points at `index`.
  static void AssignEverywhere(int32_t index) {
    for (int set = 0; set < kMaxSnapSets; ++set)
      for (int corner = 0; corner < kSnapSetCorners; ++corner) Assign(set, corner, index);
  }
  // Whether every corner's number names the record it points at.
  static std::string CornerOffItsSnapshot() {
    for (int set = 0; set < kMaxSnapSets; ++set)
      for (int corner = 0; corner < kSnapSetCorners; ++corner) {
        const SnapSetCorner& c = gSnapSets[set].corners[corner];
        if (c.snapshotIndex < 0 || c.snapshotIndex >= gMidiSnapshotCount || gMidiSnapshots[c.snapshotIndex] != c.snapshot)
          return "Snap Set " + std::to_string(set + 1) + " corner " + std::to_string(corner);
      }
    return "";
  }
  static std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    for (int16_t r = 0; r < ListRowCount(gMidiSnapshotEventList); ++r) lines.push_back(ListCellText(gMidiSnapshotEventList, r));
    return lines;
  }
};
