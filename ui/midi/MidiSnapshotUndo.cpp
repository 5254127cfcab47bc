// The Midi Snapshot editor's undo, redo and clipboard.
#include "ui/midi/MidiSnapshotUndo.h"

#include <cstring>

#include "app/menus/MenuBar.h"
#include "data/libraries/Libraries.h"
#include "data/records/MidiSnapshotDefaults.h"
#include "data/setup/SetupChanged.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/services/SystemServices.h"
#include "ui/libraries/MidiSnapshotLibrary.h"
#include "ui/libraries/MidiSnapshotRows.h"
#include "ui/midi/MidiSnapshotEventList.h"

// Keeps whole copies of a snapshot so that one step can be undone and redone, and one snapshot
// pasted over another. SaveMidiSnapshotUndo has to run before a change, while the record still
// holds the old contents. UndoRedoMidiSnapshot then swaps between the undo and redo images, with
// the undo image's state telling which comes next. The undo image counts only while its index,
// record and library change number still match the shown snapshot.
MidiSnapshotImage gMidiSnapshotUndo;
MidiSnapshotImage gMidiSnapshotRedo;
MidiSnapshotImage gMidiSnapshotEditorClipboard;

namespace {

constexpr int16_t kPasteBeep = 2;

// The stored record pointer is only compared here, not followed.
bool UndoBelongsHere() {
  return gMidiSnapshotUndo.state >= 0 && gMidiSnapshotUndo.index == gCurrentMidiSnapshot &&
         gMidiSnapshotUndo.record == CurrentMidiSnapshotRecord() &&
         gMidiSnapshotUndo.libraryChanges == gMidiSnapshotLibraryChanges;
}

// An image written back over the shown snapshot, which keeps its id.
void WriteBack(MidiSnapshotRecord& record, const MidiSnapshotRecord& image) {
  // The assignment copies every field, the id among them, so the record's own id is kept aside and
  // put back.
  const int32_t id = record.id;
  record = image;
  record.id = id;
}

void ShowWholeChange() {
  RebuildMidiSnapshotList();
  ShowRenamedMidiSnapshot();
  gSetupChanged = 1;
}

}  // namespace

void ResetMidiSnapshotEditorImages() {
  DropMidiSnapshotUndo();
  gMidiSnapshotEditorClipboard.state = 0;
}

// The image itself stays in memory; state -1 is enough to make UndoBelongsHere refuse it.
void DropMidiSnapshotUndo() {
  gMidiSnapshotUndo.state = -1;
  gMidiSnapshotUndo.index = -1;
  gMidiSnapshotUndo.record = nullptr;
}

void SaveMidiSnapshotUndo() {
  const MidiSnapshotRecord* record = CurrentMidiSnapshotRecord();
  if (record == nullptr) return;
  // State 0 also ends an outstanding Redo, since the redo image is read only in state 1.
  gMidiSnapshotUndo.state = 0;
  gMidiSnapshotUndo.index = gCurrentMidiSnapshot;
  gMidiSnapshotUndo.record = record;
  gMidiSnapshotUndo.libraryChanges = gMidiSnapshotLibraryChanges;
  gMidiSnapshotUndo.image = *record;
  SetMenuItemText(kEditMenuId, 1, "Undo");
  gSetupChanged = 1;
}

void UndoRedoMidiSnapshot() {
  MidiSnapshotRecord* record = CurrentMidiSnapshotRecord();
  if (record == nullptr || !UndoBelongsHere()) return;
  if (gMidiSnapshotUndo.state == 0) {
    // The present contents go to the redo image before they are overwritten. The undo image is not
    // altered, so Undo and Redo can alternate any number of times.
    gMidiSnapshotRedo.image = *record;
    gMidiSnapshotUndo.state = 1;
    SetMenuItemText(kEditMenuId, 1, "Redo");
    WriteBack(*record, gMidiSnapshotUndo.image);
  } else {
    gMidiSnapshotUndo.state = 0;
    SetMenuItemText(kEditMenuId, 1, "Undo");
    WriteBack(*record, gMidiSnapshotRedo.image);
  }
  ShowWholeChange();
}

void CopyMidiSnapshot() {
  const MidiSnapshotRecord* record = CurrentMidiSnapshotRecord();
  if (record == nullptr) return;
  gMidiSnapshotEditorClipboard.image = *record;
  gMidiSnapshotEditorClipboard.state = 1;
}

void PasteMidiSnapshot() {
  MidiSnapshotRecord* record = CurrentMidiSnapshotRecord();
  if (record == nullptr) return;
  if (gMidiSnapshotEditorClipboard.state != 1) {
    SysBeep(kPasteBeep);
    return;
  }
  // Taken after the clipboard test, so a paste that only beeps leaves the earlier undo image in
  // place.
  SaveMidiSnapshotUndo();
  char name[sizeof record->name];
  std::memcpy(name, record->name, sizeof name);
  WriteBack(*record, gMidiSnapshotEditorClipboard.image);
  std::memcpy(record->name, name, sizeof name);
  record->inSnapSet = 0;
  ShowWholeChange();
}

// A mismatch hides the undo image without dropping it: going back to its snapshot offers it again
// if the library has not changed meanwhile.
int32_t MidiSnapshotUndoState() { return UndoBelongsHere() ? gMidiSnapshotUndo.state : -1; }
