// Placeholders of the Sample Editor, Status, Meta Control and the MIDI editor windows: layouts that only allocate their panes and
// draw callbacks that draw nothing, until the windows themselves are built.
#pragma once

#include "platform/ui/Regions.h"

// Main thread. Each layout returns false when an allocation failed (start-up then stops).
bool LayoutStatusWindow();
void DrawStatusWindow(RgnHandle visible);
bool LayoutSampleEditor();
void DrawSampleEditor(RgnHandle visible);
bool LayoutMidiProcessorEditor();
void DrawMidiProcessorEditor(RgnHandle visible);
bool LayoutMetaControl();
void DrawMetaControl(RgnHandle visible);
bool LayoutMidiSnapshotEditor();
void DrawMidiSnapshotEditor(RgnHandle visible);
// After the Sample Editor changed size: moves its waveform, ruler and overview panes.
void ResizeSampleEditor();
