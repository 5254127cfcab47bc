// The Pattern editor's drawing: the number, the name, the ten element rows and the four
// controller maps of the shown Pattern, and the Pattern's row and menu item elsewhere.
#pragma once

#include "data/records/PatternRecord.h"
#include "platform/ui/drawing/Regions.h"

// Main thread, every function below; each draws into the Pattern editor's port.

// The window's draw callback: pane 1 shows the Pattern's number, then UpdatePatternEditorFields.
void DrawPatternEditor(RgnHandle visible);
// The same without a region, for whoever changed the shown Pattern.
void RedrawPatternEditor();
// The name, every row and every map of the shown Pattern.
void UpdatePatternEditorFields();
// The eight pane values of a row from an element, or all 0 beyond the chain.
void FillPatternRow(int row, const PatternElement& element);
void ClearPatternRow(int row);
// Map k's four panes from the map and drawn.
void DrawControllerMap(int k, const PatternControllerMap& map);
// After a rename, undo or redo: the Pattern's Library row and its item in the Patterns menu,
// and the Pattern Library and Zone editor redrawn when open.
void UpdatePatternLibraryCell();
