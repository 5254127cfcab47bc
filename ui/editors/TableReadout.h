// The Table editor's readout of the index and value under the pointer, and its periodic refresh.
#pragma once

#include <cstdint>

#include "platform/ui/UiTypes.h"

// Main thread, every function below.
// " X = %-3d   Y = %-3.2f " in font 3, size 9, centred in pane 4 and framed.
void DrawTableReadout(int32_t x, float y);
// The readout for the pointer at a global point: over a cell holding a value in numbers mode,
// over the graph in the other modes; drawn only when what it shows changed.
void ShowTableReadout(Point global);
// Called with the pane under the pointer on each refresh; does nothing.
void TableEditorHover(int16_t pane);
// Every ninth tick while the window is open: the readout and hover for the pointer, then a
// requested Table shown (one outside the library is set back to the shown one), or the shown
// Table redrawn after control wrote into it.
void RefreshTableEditor();
