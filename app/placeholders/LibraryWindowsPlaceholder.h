// Placeholders of the library list windows: layouts that only allocate their panes and
// draw callbacks that draw nothing, until the windows themselves are built.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/ui/drawing/Regions.h"

// Main thread. Each layout returns false when an allocation failed (start-up then stops).
bool LayoutZoneLibrary();
void DrawZoneLibrary(RgnHandle visible);
bool LayoutPatternLibrary();
void DrawPatternLibrary(RgnHandle visible);
bool LayoutTableLibrary();
void DrawTableLibrary(RgnHandle visible);
bool LayoutSampleLibrary();
void DrawSampleLibrary(RgnHandle visible);
bool LayoutMidiProcessorLibrary();
void DrawMidiProcessorLibrary(RgnHandle visible);
bool LayoutMidiSnapshotLibrary();
void DrawMidiSnapshotLibrary(RgnHandle visible);

// The Envelope, Controller and Parameter Libraries' and the Presets window's panes while no
// window code is installed (the shell's own tests); their lists are made by that code
// (ListWindowHooks.h).
bool LayoutPresetListPanes();
void DrawNothingInPresetList(RgnHandle visible);
bool LayoutEnvelopeLibraryPanes();
void DrawNothingInEnvelopeLibrary(RgnHandle visible);
bool LayoutControllerLibraryPanes();
void DrawNothingInControllerLibrary(RgnHandle visible);
bool LayoutParameterLibraryPanes();
void DrawNothingInParameterLibrary(RgnHandle visible);

// Start-up: each list's creation; each only records its call.
void CreateZoneLibraryList();
void CreatePatternLibraryList();
void CreateTableLibraryList();
void CreateMidiSnapshotLibraryList();
void CreateSampleLibraryList();
void CreateMidiProcessorLibraryList();

// A row of the Zone Library list rewritten (Mac Roman bytes); only records its call with the
// row and its bytes.
void SetZoneLibraryRow(int32_t row, std::string_view bytes);
// Row `row` of the Zone Library list selected alone and scrolled into view (gSelectedZoneRow);
// only records its call with the row.
void SelectZoneLibraryRow(int32_t row);
