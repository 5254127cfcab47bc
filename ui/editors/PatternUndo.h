// The Pattern editor's one undo and one redo snapshot of the shown Pattern and its clipboard
// Pattern, worked through the Edit menu while the editor is in front.
#pragma once

#include <cstdint>

#include "engine/voices/PatternChainSwap.h"

struct PatternSnapshot {
  int32_t state;            // undo: -1 none, 0 an undo, 1 a redo is available; clipboard: 0 empty, 1 filled
  int32_t patternIndex;     // the Pattern the undo snapshot was taken from
  uint32_t libraryChanges;  // gPatternLibraryChanges when it was taken
  char name[16];            // undo and redo only
  PatternImage image;
};

// Main thread, every global and function below.
extern PatternSnapshot gPatternUndo;
extern PatternSnapshot gPatternRedo;
extern PatternSnapshot gPatternEditorClipboard;

// The shown Pattern into the undo snapshot, before each of its changes; Edit item 1 reads "Undo".
void SavePatternUndo();
void SavePatternRedo();
// Undo, then Redo, then Undo ... of the last change; nothing when no snapshot is held, when it
// was taken from another Pattern or when the Pattern library changed since.
void UndoRedoPattern();
void CopyPattern();
// The clipboard onto the shown Pattern, which keeps its name; a beep when it is empty.
void PastePattern();
// Start-up: no undo, an empty clipboard.
void ResetPatternUndo();
int32_t PatternUndoState();
