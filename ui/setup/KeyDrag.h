// The plain drag over the keys: feedback in the clicked zone's colour with the key hint while
// the button is held, and at release the zone written over the keys dragged across.
// Main thread.
#pragma once

#include <cstdint>

// Starts on key pane `pane` (3..63) and tracks the mouse until release.
void DragKeyZone(int16_t pane);
