// The Controller editor's undo image, redo image and clipboard, each a whole record image.
// Undo and Redo toggle between two images of one Controller; any new edit takes a fresh undo
// image. Main thread.
#pragma once

#include <cstdint>

#include "data/records/ControllerRecord.h"

struct ControllerSnapshot {
  int32_t state;  // undo image: -1 nothing, 0 Undo offered, 1 Redo offered; clipboard: 0 empty, 1 filled
  int32_t index;  // the Controller the undo image was taken of
  ControllerRecord image;
  uint32_t libraryChanges;  // gControllerLibraryChanges when the undo image was taken
};

extern ControllerSnapshot gControllerUndo;
extern ControllerSnapshot gControllerRedo;
extern ControllerSnapshot gControllerEditorClipboard;

// Nothing to undo and an empty clipboard (start-up).
void ResetControllerEditorImages();
// Before every change of the edited Controller: its undo image, "Undo" in the Edit menu, and
// gSetupChanged. Does nothing without an edited Controller.
void SaveControllerUndo();
void SaveControllerRedo();
void CopyController();
// The clipboard into the edited Controller, which keeps its name, id, kind and source (its
// routing stays at its entry); an empty clipboard beeps.
void PasteController();
// Undo or Redo of the edited Controller; nothing when the undo image is of another Controller
// or the library changed since. A restored kind or source moves the routing with it.
void UndoRedoController();
// -1 none, 0 Undo, 1 Redo, for the Edit menu.
int32_t ControllerUndoState();
