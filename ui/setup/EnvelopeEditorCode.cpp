// InstallEnvelopeEditorCode.
#include "ui/setup/EnvelopeEditorCode.h"

#include "app/windows/ModulationEditorHooks.h"
#include "app/windows/WindowCodeSeam.h"
#include "ui/setup/EnvelopeEditorClicks.h"
#include "ui/setup/EnvelopeEditorDrawing.h"
#include "ui/setup/EnvelopeEditorLayout.h"
#include "ui/setup/EnvelopeEditorPanes.h"
#include "ui/setup/EnvelopeUndo.h"

// Connects the Envelope editor to the shared window code: its set-up and draw callbacks, its click
// handlers registered by name, and its Edit functions. The handlers drop the pane number they
// receive, since each function already works on a fixed pane. The Edit hooks are filled in a local
// structure and then stored as a whole.
void InstallEnvelopeEditorCode() {
  SetWindowContents(kEnvelopeEditor, InitEnvelopeEditor, ShowEnvelopeInEditor);
  SetPaneHandler("SelectEnvelopeByNumber", [](int16_t) { SelectEnvelopeByNumber(); });
  SetPaneHandler("EditEnvelopeName", [](int16_t) { EditEnvelopeName(); });
  SetPaneHandler("EditEnvelopeAttack", [](int16_t) { EditEnvelopeAttack(); });
  SetPaneHandler("EditEnvelopeDecay", [](int16_t) { EditEnvelopeDecay(); });
  SetPaneHandler("EditEnvelopeSustain", [](int16_t) { EditEnvelopeSustain(); });
  SetPaneHandler("EditEnvelopeRelease", [](int16_t) { EditEnvelopeRelease(); });
  ModulationEditorHooks hooks;
  hooks.undoRedo = UndoRedoEnvelope;
  hooks.copy = CopyEnvelope;
  hooks.paste = PasteEnvelope;
  // The hook takes no argument, and the draw callback ignores its region, so null will do.
  hooks.draw = [] { ShowEnvelopeInEditor(nullptr); };
  hooks.undoState = EnvelopeUndoState;
  gEnvelopeEditorHooks = hooks;
}
