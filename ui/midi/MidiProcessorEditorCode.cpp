// InstallMidiProcessorEditorCode.
#include "ui/midi/MidiProcessorEditorCode.h"

#include "app/windows/MidiProcessorEditorHooks.h"
#include "app/windows/WindowCodeSeam.h"
#include "ui/midi/MidiProcessorEditorClicks.h"
#include "ui/midi/MidiProcessorEditorDrawing.h"
#include "ui/midi/MidiProcessorEditorLayout.h"
#include "ui/midi/MidiProcessorUndo.h"

// Connects the editor to the window shell by registering its layout, draw callback and named pane
// handler. The undo, copy, paste and step hooks are gathered in a local struct and assigned in one
// go once they are all set.
void InstallMidiProcessorEditorCode() {
  SetWindowContents(kMidiProcessorEditorWindow, LayoutMidiProcessorEditor, DrawMidiProcessorEditor);
  SetPaneHandler("EditMidiProcessorField", EditMidiProcessorField);
  MidiProcessorEditorHooks hooks;
  hooks.undoRedo = UndoRedoMidiProcessor;
  hooks.copy = CopyMidiProcessor;
  hooks.paste = PasteMidiProcessor;
  hooks.step = StepMidiProcessor;
  hooks.undoState = MidiProcessorUndoState;
  gMidiProcessorEditorHooks = hooks;
}
