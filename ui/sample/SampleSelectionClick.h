// The press in the Sample Editor's waveform (pane 1): a click places the cursor, a drag selects,
// a Shift-click moves the nearer edge of the selection, and a press on the selection while the
// play cursor is shown drags the selection onto another window. The audition zone follows
// every selection. Main thread.
#pragma once

#include <cstdint>

// Pane 1's handler.
void ClickSampleWaveform(int16_t pane);
// The Shift-click at the pointer's x: right of the selection's middle its end moves there,
// else its start; the cursor goes to the old left edge; the audition zone's voices take the
// new region without jumping.
void ExtendSampleSelection();
