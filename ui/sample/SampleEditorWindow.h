// The Sample Editor window as a whole: its draw callback, its resize and the pressed look of
// its buttons. Main thread.
#pragma once

#include <cstdint>

#include "platform/ui/drawing/Regions.h"

// The update event's drawing: background, tool strip and transport pictures, the pressed
// transport button while auditioning, the marks of used view memories, waveform, overview
// and the cursor readout.
void DrawSampleEditor(RgnHandle visible);
// After the window's size changed: waveform, meters and overview follow the port's new right
// and bottom edges (the waveform at most 2,048 columns wide), the marker and the cursor
// column are computed for the new width.
void ResizeSampleEditor();
// The overview strip and the waveform drawn again from the Sample Buffer, in the current port.
void RedrawSampleView();
// Inverts a pane's area in the Sample Editor's port: a button shown pressed, and inverted again
// to show it at rest.
void InvertSamplePane(int16_t pane);
