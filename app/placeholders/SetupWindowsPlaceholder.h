// Placeholders of the Setup window, the modulation editors and Mouse Control: layouts that only allocate their panes and
// draw callbacks that draw nothing, until the windows themselves are built.
#pragma once

#include "platform/ui/drawing/Regions.h"

// Main thread. Each layout returns false when an allocation failed (start-up then stops).
// The Setup window's stand-in while no window code is installed (the shell's own tests): its
// panes and the start-up Preset "Init Preset".
bool LayoutSetupPlaceholder();
void DrawSetupPlaceholder(RgnHandle visible);
// The Envelope editor's panes while no window code is installed (the shell's own tests).
bool LayoutEnvelopeEditorPanes();
void DrawNothingInEnvelopeEditor(RgnHandle visible);
// The Mouse Control window's stand-in while no window code is installed (the shell's own tests).
bool LayoutMouseControlPlaceholder();
void DrawMouseControlPlaceholder(RgnHandle visible);
// The Controller editor's panes while no window code is installed (the shell's own tests).
bool LayoutControllerEditorPanes();
void DrawNothingInControllerEditor(RgnHandle visible);
