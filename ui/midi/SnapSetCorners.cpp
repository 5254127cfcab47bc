// The corner menus and assignments of Meta Control.
#include "ui/midi/SnapSetCorners.h"

#include <string>

#include "app/menus/PopupMenus.h"
#include "app/windows/Panes.h"
#include "app/windows/WindowActions.h"
#include "data/codecs/MacRoman.h"
#include "data/libraries/Libraries.h"
#include "data/libraries/MetaControlState.h"
#include "data/records/MidiSnapshotDefaults.h"
#include "data/setup/SetupChanged.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/events/MouseTracking.h"
#include "ui/libraries/MidiSnapshotLibrary.h"
#include "ui/libraries/MidiSnapshotRows.h"
#include "ui/midi/MetaControl.h"
#include "ui/midi/MetaControlPanes.h"
#include "ui/midi/MidiSnapshotEventList.h"

namespace {

// Runs the corner menus of the current Snap Set and keeps each assignment in step with the
// snapshot's used mark. A corner stores the snapshot's number and record, while the mark sits on
// the snapshot and is shared by the corners of every Snap Set. AssignSnapshotToCorner does not
// look at what the corner held before, so SnapSetCornerPopup calls ReleaseSnapSetCorner first.
constexpr int16_t kNewItem = 1;
constexpr int16_t kEditItem = 2;
// Snapshot items start here: item 4 is index 0, and item 10 is index 10 - 4 = 6.
constexpr int16_t kFirstSnapshotItem = 4;

bool InLibrary(int32_t index) { return index >= 0 && index < gMidiSnapshotCount && gMidiSnapshots[index] != nullptr; }

SnapSetCorner& CornerOf(int corner) { return gSnapSets[gCurrentSnapSet].corners[corner]; }

int16_t NamePane(int corner) { return static_cast<int16_t>(kFirstCornerNamePane + corner); }
int16_t RecallPane(int corner) { return static_cast<int16_t>(kFirstRecallPane + corner); }

// Sets the values of the name and recall panes without drawing; both callers go on to
// ShowSnapSetCornerNames.
void ShowCornerNumber(int corner, int32_t index) {
  PaneOf(kMetaControlWindow, NamePane(corner))->value = index;
  PaneOf(kMetaControlWindow, RecallPane(corner))->value = index;
}

// Looks through every Snap Set, not just the current one, because several corners may hold the
// same snapshot.
bool NumberHeldAnywhere(int32_t index) {
  for (const SnapSetRecord& set : gSnapSets)
    for (const SnapSetCorner& c : set.corners)
      if (c.snapshotIndex == index) return true;
  return false;
}

}  // namespace

void SnapSetCornerPopup(int16_t pane) {
  const int corner = pane - kFirstCornerNamePane;
  if (corner < 0 || corner >= kSnapSetCorners) return;
  const Point at = GetGlobalMouse();
  // The low word of the result is the item number, and 0 means that nothing was chosen.
  const auto item = static_cast<int16_t>(PopUpMenuSelect(kMidiSnapshotMenuId, at.v, at.h, kNewItem) & 0xFFFF);
  if (item <= 0) return;
  gSetupChanged = 1;
  if (item == kNewItem) {
    ReleaseSnapSetCorner(corner);
    NewSnapshotForCorner(corner);
  } else if (item == kEditItem) {
    const int32_t index = CornerOf(corner).snapshotIndex;
    if (!InLibrary(index)) return;
    gCurrentMidiSnapshot = index;
    RebuildMidiSnapshotList();
    ShowWindowInFront(kMidiSnapshotEditorWindow);
  } else if (item >= kFirstSnapshotItem && InLibrary(item - kFirstSnapshotItem)) {
    const int32_t index = item - kFirstSnapshotItem;
    ReleaseSnapSetCorner(corner);
    ShowCornerNumber(corner, index);
    AssignSnapshotToCorner(corner, index);
    ShowSnapSetCornerNames();
  }
}

void NewSnapshotForCorner(int corner) {
  MidiSnapshotLibraryNew();
  // The new snapshot is found through gCurrentMidiSnapshot, so this has to be read after
  // MidiSnapshotLibraryNew.
  const int32_t index = gCurrentMidiSnapshot;
  if (!InLibrary(index)) return;
  AssignSnapshotToCorner(corner, index);
  ShowCornerNumber(corner, index);
  ShowSnapSetCornerNames();
  LightRecallButton(RecallPane(corner));
}

void AssignSnapshotToCorner(int corner, int32_t index) {
  if (corner < 0 || corner >= kSnapSetCorners || !InLibrary(index)) return;
  SnapSetCorner& c = CornerOf(corner);
  c.snapshotIndex = index;
  // Number and record are set together, so that both name the same snapshot.
  c.snapshot = gMidiSnapshots[index];
  c.snapshot->inSnapSet = 1;
  ShowMidiSnapshotUse(index, true);
}

void ReleaseSnapSetCorner(int corner) {
  if (corner < 0 || corner >= kSnapSetCorners) return;
  SnapSetCorner& c = CornerOf(corner);
  const int32_t old = c.snapshotIndex;
  // Reset before the search below, which would otherwise find the old number in this very corner.
  // With two corners on snapshot 5, releasing the first keeps its mark and releasing the second
  // clears it.
  c.snapshotIndex = 0;
  if (!InLibrary(old) || NumberHeldAnywhere(old)) return;
  gMidiSnapshots[old]->inSnapSet = 0;
  ShowMidiSnapshotUse(old, false);
}
