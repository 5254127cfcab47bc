// InstallControllerEditorCode.
#include "ui/setup/ControllerEditorCode.h"

#include "app/windows/ModulationEditorHooks.h"
#include "app/windows/WindowCodeSeam.h"
#include "ui/setup/ControllerEditorClicks.h"
#include "ui/setup/ControllerEditorDrawing.h"
#include "ui/setup/ControllerEditorLayout.h"
#include "ui/setup/ControllerEditorPanes.h"
#include "ui/setup/ControllerInputChoices.h"
#include "ui/setup/ControllerUndo.h"

// Connects the Controller editor to the shell: a layout callback that builds its panes, a draw
// callback that fills them, one handler per clickable pane and the Edit hooks. Each handler is
// registered under a name string, which has to match the name the shell looks up. The lambdas drop
// the pane number they are given, because every handler here already knows its pane and takes its
// record from gEditedController. The handlers for Tables and input Controllers come from
// ControllerInputChoices, the others from ControllerEditorClicks.
void InstallControllerEditorCode() {
  SetWindowContents(kControllerEditor, InitControllerEditor, ShowControllerInEditor);
  SetPaneHandler("SelectControllerByNumber", [](int16_t) { SelectControllerByNumber(); });
  SetPaneHandler("EditControllerName", [](int16_t) { EditControllerName(); });
  SetPaneHandler("PickControllerColour", [](int16_t) { PickControllerColour(); });
  SetPaneHandler("SetControllerKindMidi", [](int16_t) { SetControllerKindMidi(); });
  SetPaneHandler("SetControllerKindModulator", [](int16_t) { SetControllerKindModulator(); });
  SetPaneHandler("ChooseControllerSource", [](int16_t) { ChooseControllerSource(); });
  SetPaneHandler("ChooseControllerWaveform", [](int16_t) { ChooseControllerWaveform(); });
  SetPaneHandler("EditControllerRate", [](int16_t) { EditControllerRate(); });
  SetPaneHandler("ChooseControllerTable", [](int16_t) { ChooseControllerTable(); });
  SetPaneHandler("ChooseRateInputController", [](int16_t) { ChooseRateInputController(); });
  SetPaneHandler("ChooseRateCurveTable", [](int16_t) { ChooseRateCurveTable(); });
  SetPaneHandler("ChooseAmountInputController", [](int16_t) { ChooseAmountInputController(); });
  SetPaneHandler("ChooseAmountCurveTable", [](int16_t) { ChooseAmountCurveTable(); });
  SetPaneHandler("ChooseTableSelectController", [](int16_t) { ChooseTableSelectController(); });
  SetPaneHandler("ChooseTableSelectCurveTable", [](int16_t) { ChooseTableSelectCurveTable(); });
  SetPaneHandler("ToggleControllerOneShot", [](int16_t) { ToggleControllerOneShot(); });
  SetPaneHandler("EditControllerStartDelay", [](int16_t) { EditControllerStartDelay(); });
  // Undo, copy, paste, redraw and undo state are filled into a local first and assigned together,
  // so the hooks are replaced as one set.
  ModulationEditorHooks hooks;
  hooks.undoRedo = UndoRedoController;
  hooks.copy = CopyController;
  hooks.paste = PasteController;
  hooks.draw = DrawControllerEditor;
  hooks.undoState = ControllerUndoState;
  gControllerEditorHooks = hooks;
}
