// Drawing the shown Table into the Table editor: the number, name and length panes, the graph or
// the number grid, the cells' colours and marks, and the Table's row and menu items elsewhere.
#pragma once

#include <cstdint>

#include "app/windows/WindowRegistry.h"
#include "platform/ui/UiTypes.h"

// Main thread, every function below; nothing is drawn while the window does not exist.
// The draw callback: DrawTableEditor, then the current mode's button hilited.
void DrawTableEditorWindow(RgnHandle visible);
// Pane 1 = gEditedTable + 1, the name in pane 2, pane 3 = the length, then DrawTableData.
void DrawTableEditor();
// The graph (freehand and lines modes) or the page of numbers (numbers mode), in the editor's
// port, keeping the caller's port and foreground colour.
void DrawTableData();
// Sets the pane's state: a non-zero state inverts its area at once, 0 asks for it to be redrawn.
void HiliteTablePane(WindowNumber window, int16_t pane, int16_t state);
// The colour a value is drawn in against the value before it.
RGBColor TableCompareColour(float value, float before);
// Cell k drawn with its value in `colour`, inverted when marked, and framed in black.
void DrawTableCell(int k, const RGBColor& colour);
// The shown Table's row in the Table Library and its items in the three Table menus, then the
// windows that show Table names invalidated.
void UpdateTableLibraryCell();
