// Pattern undo, redo, copy and paste, each a whole image of the Pattern.
#include "ui/editors/PatternUndo.h"

#include <cstring>

#include "app/alerts/Alerts.h"
#include "app/menus/MenuBar.h"
#include "data/hooks/DataUiHooks.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/setup/SetupChanged.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/services/SystemServices.h"
#include "ui/editors/PatternChainEdits.h"
#include "ui/editors/PatternEditorDraw.h"
#include "ui/editors/PatternEditorPanes.h"

// State -1 marks the undo as empty from the start. The other two are zeroed as globals, and 0 is
// the clipboard's empty state.
PatternSnapshot gPatternUndo{-1, 0, 0, {}, {}};
PatternSnapshot gPatternRedo;
PatternSnapshot gPatternEditorClipboard;

namespace {

constexpr int kMemorySettingsAlert = 9;

// Fills only the name and the image. State, Pattern index and library count are left to the
// caller, and the redo snapshot never uses them.
void Take(PatternSnapshot& snapshot, const PatternRecord& pattern) {
  std::memcpy(snapshot.name, pattern.name, sizeof snapshot.name);
  TakePatternImage(pattern, snapshot.image);
}

// The shown Pattern rebuilt from a snapshot, with the snapshot's name when `withName`.
bool Rebuild(const PatternSnapshot& snapshot, bool withName) {
  PatternRecord* pattern = ShownPattern();
  if (!pattern) return false;
  ClearElementMenu(gCurrentPattern);
  const ChainEdit result = RebuildPatternFromImage(*pattern, snapshot.image);
  const bool rebuilt = result == ChainEdit::kDone;
  if (result == ChainEdit::kMemoryRanOut) NoteAlertByCode(kMemorySettingsAlert);
  if (rebuilt && withName) std::memcpy(pattern->name, snapshot.name, sizeof pattern->name);
  FillElementMenu(gCurrentPattern);
  UpdatePatternEditorFields();
  gSetupChanged = 1;
  return rebuilt;
}

}  // namespace

void ResetPatternUndo() {
  gPatternUndo.state = -1;
  gPatternEditorClipboard.state = 0;
}

int32_t PatternUndoState() { return gPatternUndo.state; }

void SavePatternUndo() {
  const PatternRecord* pattern = ShownPattern();
  if (!pattern) return;
  // Index and library count let UndoRedoPattern refuse the snapshot once another Pattern is shown
  // or the library has changed.
  gPatternUndo.patternIndex = gCurrentPattern;
  gPatternUndo.libraryChanges = gPatternLibraryChanges;
  Take(gPatternUndo, *pattern);
  // State 0 also drops a pending redo: after a new change the redo image no longer follows from
  // the Pattern shown.
  gPatternUndo.state = 0;
  gSetupChanged = 1;
  SetMenuItemText(kEditMenuId, 1, "Undo");
}

void SavePatternRedo() {
  if (const PatternRecord* pattern = ShownPattern()) Take(gPatternRedo, *pattern);
}

void UndoRedoPattern() {
  // With another Pattern shown the snapshot is kept, so the undo works again on returning to its
  // Pattern.
  if (gPatternUndo.state == -1 || gPatternUndo.patternIndex != gCurrentPattern) return;
  if (gPatternUndo.libraryChanges != gPatternLibraryChanges) {
    gPatternUndo.state = -1;  // the index names another Pattern now
    return;
  }
  if (gPatternUndo.state == 0) {
    // Has to precede the rebuild, which overwrites the state that Redo must bring back.
    SavePatternRedo();
    // On failure the state stays 0, so the same undo can be tried again.
    if (!Rebuild(gPatternUndo, true)) return;
    gPatternUndo.state = 1;
    SetMenuItemText(kEditMenuId, 1, "Redo");
  } else {
    if (!Rebuild(gPatternRedo, true)) return;
    // The undo snapshot still holds the image from before the change, so it becomes valid again
    // without being retaken.
    gPatternUndo.state = 0;
    SetMenuItemText(kEditMenuId, 1, "Undo");
  }
  UpdatePatternLibraryCell();
}

void CopyPattern() {
  const PatternRecord* pattern = ShownPattern();
  if (!pattern) return;
  // Only the image is copied. The clipboard's name stays unset, which is why PastePattern rebuilds
  // without the name.
  TakePatternImage(*pattern, gPatternEditorClipboard.image);
  gPatternEditorClipboard.state = 1;
}

void PastePattern() {
  if (gPatternEditorClipboard.state != 1) {
    SysBeep(2);
    return;
  }
  // Makes the paste undoable, and replaces the previous undo snapshot even if the rebuild then
  // fails.
  SavePatternUndo();
  Rebuild(gPatternEditorClipboard, false);
}
