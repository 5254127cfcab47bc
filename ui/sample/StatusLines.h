// The two status lines of the Status window: the pending message, the detected pitch and the
// play position, and the direct reports of the Sample Library and the silence removal.
#pragma once

#include <cstdint>

// The play position the last DrawStatusLineInPort computed, in frames. Main thread.
extern int32_t gCurrentPlayPosition;

// Main thread, every function below.
// Takes a posted message, then draws what is pending: the message in its line, the pitch
// readout when it changed and, while the play cursor is shown, the play position. The
// Status window is the current port.
void DrawStatusLineInPort();
// Straight into the small line: "Number of samples files found: %d".
void ShowSampleFileCount(int32_t count);
// Straight into the small line: the frames processed and the new size, in the length units.
void ShowProcessedReport(int32_t removed, int32_t processed);
// Start-up: nothing drawn yet (both readouts remembered as 0).
void ResetStatusReadouts();
