// The Midi Snapshot Library's kind: its records, rows, rules and entry points.
#include "ui/libraries/MidiSnapshotLibrary.h"

#include <cstdio>

#include "app/alerts/Alerts.h"
#include "app/drags/DragCursors.h"
#include "app/windows/WindowActions.h"
#include "data/codecs/MacRoman.h"
#include "data/hooks/MidiAccess.h"
#include "data/libraries/Libraries.h"
#include "data/libraries/SnapSetUse.h"
#include "data/records/Memory.h"
#include "data/records/MidiSnapshotDefaults.h"
#include "data/records/MidiSnapshotRecord.h"
#include "data/records/Random.h"
#include "platform/ui/drawing/Cursors.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/events/MouseTracking.h"
#include "ui/midi/MidiSnapshotEventList.h"

// Plugs the snapshots into the shared list window: callbacks and one ListWindowKind supply
// records, names and rules, and the entry points pass that kind to the ListWindow routines. Those
// routines return nothing for a click, New or Cut, so the entry points compare
// gCurrentMidiSnapshot or the count before and after the call to learn what happened. They then
// rebuild the editor's event list where the shown snapshot may have changed.
int32_t gSelectedMidiSnapshot = 0;
uint32_t gMidiSnapshotLibraryChanges = 0;

namespace {

constexpr int16_t kPicture = 205;
constexpr int kFullAlert = 89;
constexpr int kUsedAlert = 83;

ListWindowState gMidiSnapshotList;

MidiSnapshotRecord* SnapshotOf(void* r) { return static_cast<MidiSnapshotRecord*>(r); }
// Bounded by the table's size, not by gMidiSnapshotCount: a slot past the count is still read and
// gives whatever it holds.
void* RecordAt(int32_t i) { return i >= 0 && i < kMaxMidiSnapshots ? gMidiSnapshots[i] : nullptr; }
void PutRecord(int32_t i, void* r) {
  if (i >= 0 && i < kMaxMidiSnapshots) gMidiSnapshots[i] = SnapshotOf(r);
}
char* NameOf(void* r) { return SnapshotOf(r)->name; }

void FillNew(void* record, int32_t index) {
  MidiSnapshotRecord& s = *SnapshotOf(record);
  s.inSnapSet = 0;
  s.id = Random();
  CopyLiveMidiState(s.cells);
  char name[32];
  // Numbers start at 1, so index 0 becomes "Control Snap 1". "Control Snap 99" has 15 characters
  // and just fills a 16-byte name field with its terminator.
  std::snprintf(name, sizeof name, "Control Snap %d", static_cast<int>(index + 1));
  SetField(s.name, name);
}

// Without a new id the copy would share the one of its source.
void RelinkCopy(void* record) { SnapshotOf(record)->id = Random(); }

// Asking has a side effect: a refusal shows the alert here, so the caller need not explain it.
bool MayCut(int32_t index) {
  if (!IsMidiSnapshotInSnapSet(index)) return true;
  NoteAlertByCode(kUsedAlert);
  return false;
}

// No engine thread reads a snapshot: the corner numbers follow the move in the same step.
void RenumberHeld(int32_t index) { LowerSnapSetCornersAbove(index); }

// `made` is ignored: Paste and Duplicate bring the editor to the front just as New does.
void ShowAdded(int32_t, bool) {
  RebuildMidiSnapshotList();
  ShowWindowInFront(kMidiSnapshotEditorWindow);
}

// Empty because MidiSnapshotLibraryCut settles the editor itself, once the shared Cut has
// returned.
void ShowCut(int32_t) {}

void NoDrop(int32_t, bool) {}

void FreeCut(void* record) { FreeMemory(record); }

}  // namespace

// The drop tracker is null since the click loop starts no drag, and the null menuName gives menu
// items the snapshot's own name.
const ListWindowKind kMidiSnapshotLibrary = {
    kMidiSnapshotLibraryWindow, kMidiSnapshotEditorWindow, LibraryKind::MidiSnapshots, kPicture,
    kMaxMidiSnapshots, kFullAlert, true, LibraryMenu::MidiSnapshots, sizeof(MidiSnapshotRecord),
    &gMidiSnapshotList, &gSelectedMidiSnapshot, &gCurrentMidiSnapshot, &gMidiSnapshotLibraryChanges,
    MidiSnapshotLibraryClickLoop, nullptr, &gMidiSnapshotCount, RecordAt, PutRecord, NameOf, nullptr,
    IsMidiSnapshotInSnapSet, FillNew, RelinkCopy, MayCut, RenumberHeld, ShowAdded, ShowCut, NoDrop, FreeCut,
};

bool LayoutMidiSnapshotLibrary() { return LayoutListWindow(kMidiSnapshotLibrary); }
void CreateMidiSnapshotLibraryList() { CreateListWindowList(kMidiSnapshotLibrary); }
void DrawMidiSnapshotLibrary(RgnHandle) { DrawListWindow(kMidiSnapshotLibrary); }

bool MidiSnapshotLibraryClickLoop() {
  ListWindowState& s = gMidiSnapshotList;
  if (!s.armed) {
    s.armed = true;
    return true;
  }
  const int16_t row = ListLastClick(s.list);
  if (row < 0 || row >= gMidiSnapshotCount) return true;
  Point mouse;
  GetMouse(&mouse);
  if (PtInRect(mouse, ListCellRect(s.list, row))) return true;
  // The cursor is the only sign that the row cannot be dropped; no outline is dragged before
  // tracking ends.
  SetCursorById(kCannotDropCursor);
  s.armed = false;
  return false;
}

void MidiSnapshotLibraryClick() {
  const int32_t shown = gCurrentMidiSnapshot;
  ListWindowClick(kMidiSnapshotLibrary);
  // A double click on the snapshot already shown leaves the index alone, so its event list is not
  // rebuilt.
  if (gCurrentMidiSnapshot != shown) RebuildMidiSnapshotList();
}

int32_t MidiSnapshotLibraryNew() {
  const int32_t before = gMidiSnapshotCount;
  ListWindowNew(kMidiSnapshotLibrary);
  // A new snapshot is the last one: a count going from 4 to 5 returns 4.
  return gMidiSnapshotCount > before ? gMidiSnapshotCount - 1 : -1;
}

// The editor's snapshot: the new selection when it was the one cut, one lower when it lay
// above the cut row, and always one of the snapshots left.
void MidiSnapshotLibraryCut() {
  const int32_t before = gMidiSnapshotCount;
  // Read before the Cut, which may move the selection.
  const int32_t cut = gSelectedMidiSnapshot;
  const int32_t shown = gCurrentMidiSnapshot;
  ListWindowCut(kMidiSnapshotLibrary);
  // An unchanged count means nothing was cut, for instance because MayCut refused.
  if (gMidiSnapshotCount == before) return;
  if (shown == cut) {
    gCurrentMidiSnapshot = gSelectedMidiSnapshot;
    RebuildMidiSnapshotList();
    ShowWindowInFront(kMidiSnapshotEditorWindow);
    return;
  }
  // With row 2 cut, a shown 5 becomes 4 and a shown 1 stays 1. Working from the saved `shown`
  // overrides any change the shared Cut made to the index.
  gCurrentMidiSnapshot = shown > cut ? shown - 1 : shown;
  // Matters only if `shown` was out of range beforehand; a valid one already lands within the
  // snapshots left.
  if (gCurrentMidiSnapshot >= gMidiSnapshotCount) gCurrentMidiSnapshot = gMidiSnapshotCount - 1;
  RebuildMidiSnapshotList();
}

void MidiSnapshotLibraryCopy() { ListWindowCopy(kMidiSnapshotLibrary); }
void MidiSnapshotLibraryPaste() { ListWindowPaste(kMidiSnapshotLibrary); }
void MidiSnapshotLibraryDuplicate() { ListWindowDuplicate(kMidiSnapshotLibrary); }
