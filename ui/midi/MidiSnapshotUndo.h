// The Midi Snapshot editor's undo image, redo image and clipboard, each a whole snapshot.
// Undo and Redo toggle between two images of one snapshot; any new change takes a fresh undo
// image. Main thread.
#pragma once

#include <cstdint>

#include "data/records/MidiSnapshotRecord.h"

struct MidiSnapshotImage {
  int32_t state;  // undo image: -1 nothing, 0 Undo offered, 1 Redo offered; clipboard: 0 empty, 1 filled
  int32_t index;  // the snapshot the undo image was taken of
  const MidiSnapshotRecord* record;  // its record then
  uint32_t libraryChanges;  // gMidiSnapshotLibraryChanges then
  MidiSnapshotRecord image;
};

extern MidiSnapshotImage gMidiSnapshotUndo;
extern MidiSnapshotImage gMidiSnapshotRedo;
extern MidiSnapshotImage gMidiSnapshotEditorClipboard;

// Nothing to undo and an empty clipboard (start-up).
void ResetMidiSnapshotEditorImages();
// Nothing to undo (a library read replaced the snapshots).
void DropMidiSnapshotUndo();
// Before every change of the shown snapshot: its undo image, "Undo" in the Edit menu, and
// gSetupChanged.
void SaveMidiSnapshotUndo();
// Undo or Redo of the shown snapshot, which keeps its id; nothing when the undo image is of
// another snapshot or the library moved since.
void UndoRedoMidiSnapshot();
void CopyMidiSnapshot();
// The clipboard into the shown snapshot, which keeps its name and id and loses its used mark;
// an empty clipboard beeps.
void PasteMidiSnapshot();
// -1 none, 0 Undo, 1 Redo, for the Edit menu.
int32_t MidiSnapshotUndoState();
