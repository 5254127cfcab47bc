// The Envelope editor's undo, redo and clipboard.
#include "ui/setup/EnvelopeUndo.h"

#include "app/menus/MenuBar.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/records/EnvelopeDefaults.h"
#include "data/setup/SetupChanged.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/services/SystemServices.h"
#include "ui/setup/EnvelopeEditorDrawing.h"
#include "ui/setup/EnvelopeEditorPanes.h"

// Keeps whole-record images of the edited Envelope so that an edit can be taken back, repeated or
// carried to another Envelope. SaveEnvelopeUndo must run before a change; UndoRedoEnvelope then
// swaps between that image and the one it stores in gEnvelopeRedo. The state, index and library
// count in gEnvelopeUndo govern both directions, and the redo snapshot lends only its image. A
// changed library count makes the pair unusable until the next edit.
EnvelopeSnapshot gEnvelopeUndo;
EnvelopeSnapshot gEnvelopeRedo;
EnvelopeSnapshot gEnvelopeEditorClipboard;

void WriteEnvelopeSettings(EnvelopeRecord& envelope, const EnvelopeRecord& settings) {
  const EngineLockHold hold;
  envelope.attack = settings.attack;
  envelope.decay = settings.decay;
  envelope.sustain = settings.sustain;
  envelope.release = settings.release;
  // Still inside the hold, because the rates must match the four settings just written.
  ComputeEnvelopeRates(envelope);
}

void ResetEnvelopeEditorImages() {
  gEnvelopeUndo = EnvelopeSnapshot{-1, -1, {}, 0};
  gEnvelopeRedo = EnvelopeSnapshot{-1, -1, {}, 0};
  gEnvelopeEditorClipboard = EnvelopeSnapshot{0, -1, {}, 0};
}

void SaveEnvelopeUndo() {
  const EnvelopeRecord* e = EditedEnvelopeRecord();
  if (e == nullptr) return;
  gEnvelopeUndo = EnvelopeSnapshot{0, gEditedEnvelope, *e, gEnvelopeLibraryChanges};
  SetMenuItemText(kEditMenuId, 1, "Undo");
  gSetupChanged = 1;
}

void SaveEnvelopeRedo() {
  // Only the image is replaced; whether Redo is offered is read from gEnvelopeUndo.state.
  if (const EnvelopeRecord* e = EditedEnvelopeRecord(); e != nullptr) gEnvelopeRedo.image = *e;
}

void CopyEnvelope() {
  const EnvelopeRecord* e = EditedEnvelopeRecord();
  if (e == nullptr) return;
  gEnvelopeEditorClipboard = EnvelopeSnapshot{1, gEditedEnvelope, *e, gEnvelopeLibraryChanges};
}

void PasteEnvelope() {
  EnvelopeRecord* e = EditedEnvelopeRecord();
  if (e == nullptr) return;
  SaveEnvelopeUndo();
  if (gEnvelopeEditorClipboard.state != 1) {
    SysBeep(2);
    return;
  }
  // The clipboard's index and library count are not compared, so a copy can go into another
  // Envelope and outlasts library changes.
  WriteEnvelopeSettings(*e, gEnvelopeEditorClipboard.image);
  DrawEnvelopeFields();
}

void UndoRedoEnvelope() {
  EnvelopeRecord* e = EditedEnvelopeRecord();
  if (gEnvelopeUndo.libraryChanges != gEnvelopeLibraryChanges) gEnvelopeUndo.state = -1;
  if (e == nullptr || gEnvelopeUndo.state < 0 || gEnvelopeUndo.index != gEditedEnvelope) return;
  const EnvelopeRecord* image = &gEnvelopeUndo.image;
  if (gEnvelopeUndo.state == 1) {
    gEnvelopeUndo.state = 0;
    SetMenuItemText(kEditMenuId, 1, "Undo");
    image = &gEnvelopeRedo.image;
  } else {
    // Must come before the write below, while the record still holds the edited values that Redo
    // will bring back.
    SaveEnvelopeRedo();
    gEnvelopeUndo.state = 1;
    SetMenuItemText(kEditMenuId, 1, "Redo");
  }
  WriteEnvelopeSettings(*e, *image);
  // WriteEnvelopeSettings leaves the name alone, so undoing a rename needs this copy.
  for (size_t i = 0; i < sizeof e->name; ++i) e->name[i] = image->name[i];
  DrawEnvelopeFields();
  RefreshEnvelopeName();
  gSetupChanged = 1;
}

int32_t EnvelopeUndoState() {
  // Reports a stale image as none without changing its state; UndoRedoEnvelope does that itself.
  if (gEnvelopeUndo.libraryChanges != gEnvelopeLibraryChanges) return -1;
  return gEnvelopeUndo.state;
}
