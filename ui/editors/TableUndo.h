// The Table editor's undo and redo snapshots, its clipboard, and the import of the Sample
// editor's scratch file.
#pragma once

#include <cstdint>

#include "data/records/TableRecord.h"

struct TableSnapshot {
  int32_t state;            // undo: -1 none, 0 undo, 1 redo available; clipboard: 0 empty, 1 filled
  int32_t tableIndex;       // the gTables index it was taken from (undo only)
  uint32_t libraryChanges;  // gTableLibraryChanges when it was taken (undo only)
  char name[16];
  int32_t length;
  float values[kTableValueCount];
};

// Main thread, every global and function below.
extern TableSnapshot gTableUndo;
extern TableSnapshot gTableRedo;
extern TableSnapshot gTableEditorClipboard;

// No undo snapshot and an empty clipboard (at layout).
void ResetTableUndo();
int32_t TableUndoState();
// Before every change of the shown Table: its index, name, length and values into gTableUndo
// (state 0), Edit item 1 "Undo", gSetupChanged.
void SaveTableUndo();
void SaveTableRedo();
// Edit item 1: alternates between the state before the last edit and the state after it. A
// snapshot of another Table, or taken before the library changed, does nothing (and is dropped
// in the second case).
void UndoRedoTable();
void CopyTable();
// An empty clipboard beeps; else the shown Table takes its length and values, keeping its name.
void PasteTable();
// The scratch file's left samples become the first min(length, gSampleClipboardFrames, frames
// read) values, (L + 32768) / 512, and that count the length. Nothing without frames; alert 101
// with the Table unchanged when the file cannot be read.
void ImportScratchIntoTable();
