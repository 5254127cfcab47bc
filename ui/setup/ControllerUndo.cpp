// The Controller editor's undo, redo and clipboard.
#include "ui/setup/ControllerUndo.h"

#include "app/menus/MenuBar.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/libraries/RelinkReferences.h"
#include "data/setup/SetupChanged.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/services/SystemServices.h"
#include "ui/setup/ControllerEditorDrawing.h"
#include "ui/setup/ControllerEditorPanes.h"
#include "ui/setup/ControllerRouting.h"

ControllerSnapshot gControllerUndo;
ControllerSnapshot gControllerRedo;
ControllerSnapshot gControllerEditorClipboard;

namespace {

// An image's fields into the record, keeping the record's own name, id, kind and source; then
// its input and Table pointers fetched again from their numbers (an image's pointers may name
// records a cut or load freed since) and the run-time words cleared. One hold of gEngineLock.
void ApplyImage(ControllerRecord& record, const ControllerRecord& image) {
  const EngineLockHold hold;
  ControllerRecord next = image;
  for (size_t i = 0; i < sizeof next.name; ++i) next.name[i] = record.name[i];
  next.id = record.id;
  next.kind = record.kind;
  next.source = record.source;
  next.phase = 0.0f;
  next.step = -1;
  next.savedStep = 0;
  uint32_t problems = 0;
  RelinkController(next, problems);
  record = next;
}

// An undo or redo image: as ApplyImage, then its name, kind and source; a changed kind or
// source moves every Preset's routing bits to the restored entry first.
void RestoreImage(ControllerRecord& record, const ControllerRecord& image) {
  ApplyImage(record, image);
  if (image.kind != record.kind || image.source != record.source) {
    const ControllerRecord now = record;
    MoveControllerRouting(now, image.kind == kControllerModulator ? gEditedController + 1 : image.source,
                          image.kind == kControllerModulator ? 1 : 0);
  }
  const EngineLockHold hold;
  for (size_t i = 0; i < sizeof record.name; ++i) record.name[i] = image.name[i];
  record.name[sizeof record.name - 1] = 0;
  record.kind = image.kind;
  record.source = image.source;
}

void InvalidateEditor() {
  if (gWindows[kControllerEditor].window == kNoWindow) return;
  const WindowRef previous = GetPort();
  SetPort(gWindows[kControllerEditor].window);
  InvalRect(MakeRect(0, 0, kControllerEditorWidth, kControllerEditorHeight));
  SetPort(previous);
}

}  // namespace

void ResetControllerEditorImages() {
  gControllerUndo = ControllerSnapshot{-1, -1, {}, 0};
  gControllerRedo = ControllerSnapshot{-1, -1, {}, 0};
  gControllerEditorClipboard = ControllerSnapshot{0, -1, {}, 0};
}

void SaveControllerUndo() {
  const ControllerRecord* record = EditedControllerRecord();
  if (record == nullptr) return;
  gControllerUndo = ControllerSnapshot{0, gEditedController, *record, gControllerLibraryChanges};
  SetMenuItemText(kEditMenuId, 1, "Undo");
  gSetupChanged = 1;
}

void SaveControllerRedo() {
  if (const ControllerRecord* record = EditedControllerRecord(); record != nullptr) gControllerRedo.image = *record;
}

void CopyController() {
  const ControllerRecord* record = EditedControllerRecord();
  if (record == nullptr) return;
  gControllerEditorClipboard = ControllerSnapshot{1, gEditedController, *record, gControllerLibraryChanges};
}

void PasteController() {
  ControllerRecord* record = EditedControllerRecord();
  if (record == nullptr) return;
  if (gControllerEditorClipboard.state != 1) {
    SysBeep(2);
    return;
  }
  SaveControllerUndo();
  ApplyImage(*record, gControllerEditorClipboard.image);
  InvalidateEditor();
  gSetupChanged = 1;
}

void UndoRedoController() {
  ControllerRecord* record = EditedControllerRecord();
  if (gControllerUndo.libraryChanges != gControllerLibraryChanges) gControllerUndo.state = -1;
  if (record == nullptr || gControllerUndo.state < 0 || gControllerUndo.index != gEditedController) return;
  if (gControllerUndo.state == 1) {
    gControllerUndo.state = 0;
    SetMenuItemText(kEditMenuId, 1, "Undo");
    RestoreImage(*record, gControllerRedo.image);
  } else {
    SaveControllerRedo();
    gControllerUndo.state = 1;
    SetMenuItemText(kEditMenuId, 1, "Redo");
    RestoreImage(*record, gControllerUndo.image);
  }
  InvalidateEditor();
  RefreshControllerName();
  gSetupChanged = 1;
}

int32_t ControllerUndoState() {
  if (gControllerUndo.libraryChanges != gControllerLibraryChanges) return -1;
  return gControllerUndo.state;
}
