// The Sample Editor's overview strip under the mouse (pane 2): dragging the marked view
// scrolls it, the pointer above or below the strip zooms, and a Control-drag marks a new view
// column by column. Main thread, pane handler.
#pragma once

#include <cstdint>

// Pane 2; with the mouse-down modifiers exactly Control, SelectViewOnOverview instead.
void TrackSampleOverview(int16_t pane);
// Marks and unmarks columns while the button is held; the first run of marked columns becomes
// the view. A click without a move only redraws the strip.
void SelectViewOnOverview();
