// Placeholders of the Zone, Pattern and Table editors: layouts that only allocate their panes and
// draw callbacks that draw nothing, until the windows themselves are built.
#pragma once

#include "platform/ui/drawing/Regions.h"

// Main thread. Each layout returns false when an allocation failed (start-up then stops).
bool LayoutZoneEditor();
void DrawZoneEditorPlay(RgnHandle visible);
bool LayoutPatternEditorPanes();
void DrawNothingInPatternEditor(RgnHandle visible);
bool LayoutTableEditor();
void DrawTableEditorWindow(RgnHandle visible);

// Start-up: only records its call.
void InitZoneEditor();
