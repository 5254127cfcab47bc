// Placeholders of the Sample Editor, Status, Meta Control and the MIDI editor windows: layouts that only allocate their panes and
// draw callbacks that draw nothing, until the windows themselves are built.
#pragma once

#include "platform/ui/drawing/Regions.h"

// Main thread. Each layout returns false when an allocation failed (start-up then stops).
// The Status window's stand-in while no window code is installed (the shell's own tests).
bool LayoutStatusPlaceholder();
void DrawStatusPlaceholder(RgnHandle visible);
// The Sample Editor's panes and size while no window code is installed (the shell's own tests).
bool LayoutSampleEditorPanes();
void DrawNothingInSampleEditor(RgnHandle visible);
// The Midi Processor editor's panes while no window code is installed (the shell's own tests).
bool LayoutMidiProcessorEditorPanes();
void DrawNothingInMidiProcessorEditor(RgnHandle visible);
// Meta Control's panes while no window code is installed (the shell's own tests).
bool LayoutMetaControlPanes();
void DrawNothingInMetaControl(RgnHandle visible);
// The Midi Snapshot editor's panes while no window code is installed (the shell's own tests).
bool LayoutMidiSnapshotEditorPanes();
void DrawNothingInMidiSnapshotEditor(RgnHandle visible);
