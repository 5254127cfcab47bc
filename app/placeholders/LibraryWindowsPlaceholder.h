// Placeholders of the library list windows: layouts that only allocate their panes and
// draw callbacks that draw nothing, until the windows themselves are built.
#pragma once

#include "platform/ui/drawing/Regions.h"

// Main thread. Each layout returns false when an allocation failed (start-up then stops).
bool LayoutPatternLibrary();
void DrawPatternLibrary(RgnHandle visible);
bool LayoutTableLibrary();
void DrawTableLibrary(RgnHandle visible);
bool LayoutSampleLibrary();
void DrawSampleLibrary(RgnHandle visible);

// The Zone, Envelope, Controller, Parameter and Midi Snapshot Libraries' and the Presets
// window's panes while no window code is installed (the shell's own tests); their lists are
// made by that code (ListWindowHooks.h). The Zone Library's also registers the drag cursors.
bool LayoutZoneLibraryPanes();
void DrawNothingInZoneLibrary(RgnHandle visible);
bool LayoutPresetListPanes();
void DrawNothingInPresetList(RgnHandle visible);
bool LayoutEnvelopeLibraryPanes();
void DrawNothingInEnvelopeLibrary(RgnHandle visible);
bool LayoutControllerLibraryPanes();
void DrawNothingInControllerLibrary(RgnHandle visible);
bool LayoutParameterLibraryPanes();
void DrawNothingInParameterLibrary(RgnHandle visible);
bool LayoutMidiSnapshotLibraryPanes();
void DrawNothingInMidiSnapshotLibrary(RgnHandle visible);
bool LayoutMidiProcessorLibraryPanes();
void DrawNothingInMidiProcessorLibrary(RgnHandle visible);

// Start-up: each list's creation; each only records its call.
void CreatePatternLibraryList();
void CreateTableLibraryList();
void CreateSampleLibraryList();
