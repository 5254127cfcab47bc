// The library list windows' panes while no window code is installed (the shell's own tests):
// layouts that only allocate their panes and draw callbacks that draw nothing; their lists are
// made by that code (ListWindowHooks.h). The Zone Library's also registers the drag cursors.
#pragma once

#include "platform/ui/drawing/Regions.h"

// Main thread. Each layout returns false when an allocation failed (start-up then stops).
bool LayoutZoneLibraryPanes();
void DrawNothingInZoneLibrary(RgnHandle visible);
bool LayoutPatternLibraryPanes();
void DrawNothingInPatternLibrary(RgnHandle visible);
bool LayoutPresetListPanes();
void DrawNothingInPresetList(RgnHandle visible);
bool LayoutEnvelopeLibraryPanes();
void DrawNothingInEnvelopeLibrary(RgnHandle visible);
bool LayoutTableLibraryPanes();
void DrawNothingInTableLibrary(RgnHandle visible);
bool LayoutControllerLibraryPanes();
void DrawNothingInControllerLibrary(RgnHandle visible);
bool LayoutParameterLibraryPanes();
void DrawNothingInParameterLibrary(RgnHandle visible);
bool LayoutMidiSnapshotLibraryPanes();
void DrawNothingInMidiSnapshotLibrary(RgnHandle visible);
bool LayoutMidiProcessorLibraryPanes();
void DrawNothingInMidiProcessorLibrary(RgnHandle visible);
bool LayoutSampleLibraryPanes();
void DrawNothingInSampleLibrary(RgnHandle visible);
