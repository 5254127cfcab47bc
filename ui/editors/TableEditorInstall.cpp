// The Table editor's install step.
#include "ui/editors/TableEditorInstall.h"

#include "app/windows/TableEditorHooks.h"
#include "app/windows/WindowCodeSeam.h"
#include "ui/editors/TableDrawingMouse.h"
#include "ui/editors/TableEditorClicks.h"
#include "ui/editors/TableEditorDraw.h"
#include "ui/editors/TableEditorLayout.h"
#include "ui/editors/TableEditorPanes.h"
#include "ui/editors/TableGeneratorButtons.h"
#include "ui/editors/TableReadout.h"
#include "ui/editors/TableUndo.h"

// Connects the Table editor to the rest of the program by handing over its layout and draw
// callbacks, its pane handlers and its hooks. The handlers are passed on one by one, each under a
// name, and the hooks are plain assignments to the shared gTableEditorHooks. It draws nothing
// itself and passes LayoutTableEditor on rather than calling it.
void InstallTableEditorCode() {
  SetWindowContents(kTableWindow, LayoutTableEditor, DrawTableEditorWindow);
  // The name is a string that the compiler does not compare with the function beside it, so a
  // renamed handler needs both halves of its pair looked at.
  const struct {
    const char* name;
    PaneClickHandler handler;
  } handlers[] = {
      {"EditTableNumber", EditTableNumber},   {"RenameTable", RenameTable},
      {"EditTableLength", EditTableLength},   {"ShowTableNumbers", ShowTableNumbers},
      {"SetTableDrawMode", SetTableDrawMode}, {"SetTableLineMode", SetTableLineMode},
      {"ClearTableMarks", ClearTableMarks},   {"RampTableUp", RampTableUp},
      {"RampTableDown", RampTableDown},       {"TriangleTable", TriangleTable},
      {"RandomizeTable", RandomizeTable},     {"InterpolateTable", InterpolateTable},
      {"PageTableLeft", PageTableLeft},       {"PageTableRight", PageTableRight},
      {"ClickTableCell", ClickTableCell},     {"DrawTableWithMouse", DrawTableWithMouse},
  };
  for (const auto& h : handlers) SetPaneHandler(h.name, h.handler);
  gTableEditorHooks.undoRedo = UndoRedoTable;
  gTableEditorHooks.copy = CopyTable;
  gTableEditorHooks.paste = PasteTable;
  gTableEditorHooks.draw = DrawTableEditor;
  gTableEditorHooks.undoState = TableUndoState;
  gTableEditorHooks.refresh = RefreshTableEditor;
}
