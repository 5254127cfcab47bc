// Choosing the Status range by dragging on the whole-buffer strip (pane 43).
#pragma once

#include <cstdint>

// Main thread, the click handler of pane 43: a release without horizontal movement keeps the
// range; otherwise the columns between the press and the pointer become the range, shown in
// red while the mouse is held, and on release the view shows it and the Preset is modified.
void DragStatusRange(int16_t pane);
