// The Sample Library window (window 12): its panes and picture, drawing, the Add button with its
// dialog of several files, the button of what is not available yet, and the periodic refresh.
// Main thread, every function.
#pragma once

#include <cstdint>

#include "platform/ui/drawing/Regions.h"

constexpr int16_t kSampleAddPane = 2;
constexpr int16_t kSamplePreviewPane = 5;

// The 16 panes with their areas and text styles, and picture 139. False when an allocation failed.
bool LayoutSampleLibrary();
// The draw callback: title, bank label, list, the lit sort button and a playing preview's button.
void DrawSampleLibrary(RgnHandle visible);

// The title again, after the Samples library file's name changed (a read or a save).
void RedrawSampleLibraryTitle();

// Pane 2: alert 29 at 4096 files, else the add dialog.
void SampleLibraryAddButton(int16_t pane);
// Asks for several files and adds each (alert 108 for the first of a wrong format, alert 29 once
// when the library fills up); the periodic task idles meanwhile.
void AddSampleFilesDialog();
// Pane 3: alert 110.
void SampleLibraryNotYetButton(int16_t pane);

// The periodic task's duties while the window is open: the pointer's pane, and the preview
// button drawn normal once the preview ended.
void RefreshSampleLibrary();
// The pane under the pointer; nothing to do for any of them.
void SampleLibraryHover(int16_t pane);
