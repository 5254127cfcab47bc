// Placeholders of the Zone, Pattern and Table editors: layouts that only allocate their panes and
// draw callbacks that draw nothing (the Pattern editor's records its call), until the windows
// themselves are built.
#pragma once

#include "platform/ui/drawing/Regions.h"

// Main thread. Each layout returns false when an allocation failed (start-up then stops).
// The stand-ins while no window code is installed (the shell's own tests).
bool LayoutZoneEditorPlaceholder();
void DrawZoneEditorPlaceholder(RgnHandle visible);
bool LayoutPatternEditorPanes();
void DrawNothingInPatternEditor(RgnHandle visible);
bool LayoutTableEditorPanes();
void DrawNothingInTableEditor(RgnHandle visible);
