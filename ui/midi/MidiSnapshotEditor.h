// The Midi Snapshot editor (window 20): its layout and picture, drawing, the number and name
// panes, Add, the deletes of selected lines and stepping through the snapshots. Main thread,
// every function.
#pragma once

#include <cstdint>

#include "platform/ui/drawing/Regions.h"

bool LayoutMidiSnapshotEditor();
void DrawMidiSnapshotEditor(RgnHandle visible);
// Pane 1: picks the shown snapshot by its number.
void MidiSnapshotNumberPane();
// Pane 2: the name edited in place, then shown wherever it appears.
void RenameMidiSnapshotPane();
// Pane 3: the first free controller of the lowest channel set to 64 (alert 91 at 1,024 lines).
void AddMidiSnapshotEvent();
// Clear and the Delete key: every selected line's cell set to 0 and the line removed.
void DeleteMidiSnapshotEvents();
// The next (+1) or previous (-1) snapshot shown; nothing at the ends.
void StepMidiSnapshot(int32_t step);
