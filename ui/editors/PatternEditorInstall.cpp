// The Pattern editor's install step.
#include "ui/editors/PatternEditorInstall.h"

#include "app/windows/PatternEditorHooks.h"
#include "app/windows/WindowCodeSeam.h"
#include "ui/editors/PatternEditorDraw.h"
#include "ui/editors/PatternEditorLayout.h"
#include "ui/editors/PatternElementFields.h"
#include "ui/editors/PatternMaps.h"
#include "ui/editors/PatternUndo.h"

// Connects the Pattern editor to the shell by handing over function pointers; no layout or drawing
// runs in this step. The window gets its layout and draw functions, the pane handlers are
// registered by name, and gPatternEditorHooks receives the undo, copy, paste, draw and undo state
// functions.
void InstallPatternEditorCode() {
  SetWindowContents(kPatternEditorWindow, LayoutPatternEditor, DrawPatternEditor);
  const struct {
    const char* name;
    PaneClickHandler handler;
  } handlers[] = {
      {"EditPatternNumber", EditPatternNumber},
      {"RenamePattern", RenamePattern},
      {"ChooseControllerMapTarget", ChooseControllerMapTarget},
      {"EditControllerMapElement", EditControllerMapElement},
      {"EditControllerMapLow", EditControllerMapLow},
      {"EditControllerMapHigh", EditControllerMapHigh},
      {"EditElementOffset", EditElementOffset},
      {"EditElementLength", EditElementLength},
      {"EditElementRepeats", EditElementRepeats},
      {"EditElementPitch", EditElementPitch},
      {"EditElementAmplitude", EditElementAmplitude},
      {"ToggleElementDirection", ToggleElementDirection},
      {"EditElementPanning", EditElementPanning},
      {"PatternElementMenu", PatternElementMenu},
  };
  // The handlers are matched by text, which the compiler cannot check, so a renamed function still
  // needs the name registered for its panes. The table is local, but its names are string literals
  // and outlive it.
  for (const auto& h : handlers) SetPaneHandler(h.name, h.handler);
  gPatternEditorHooks.undoRedo = UndoRedoPattern;
  gPatternEditorHooks.copy = CopyPattern;
  gPatternEditorHooks.paste = PastePattern;
  gPatternEditorHooks.draw = RedrawPatternEditor;
  gPatternEditorHooks.undoState = PatternUndoState;
}
