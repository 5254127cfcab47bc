// The Status window as a whole: its periodic refresh, its draw callback after an update, and
// the entries the shell and the data side reach it through.
#pragma once

#include "platform/ui/drawing/Regions.h"

// Main thread, every function below.
// Every ninth tick while the window is open: meters, monitor, lamps, counts, the status line,
// load, progress, a requested saturation, then the buffer views as they need it.
void RefreshStatusWindow();
// The draw callback: the views and lamps from their caches, the counters, the last message
// again on the next refresh, the progress bar.
void DrawStatusWindow(RgnHandle visible);
// A Preset became the played one: its range, and the record lamp.
void ShowPlayedPresetOnStatus();
// DrawStatusLineInPort on the Status window's port: the status line the data side draws
// (DrawStatusLine, the DynL loader's call).
void DrawStatusLineInWindow();
