// The corners of the current Snap Set: their snapshot menus, a new snapshot of the live MIDI
// state for a corner, and the assignments that keep the snapshots' used marks and Library rows.
// Main thread, every function.
#pragma once

#include <cstdint>

// Panes 6..9 (corner = pane - 6): the snapshot menu at the mouse. Item 1 a new snapshot, item 2
// the corner's snapshot shown in the editor, item 4 on that snapshot assigned. Any choice
// changes the Setup.
void SnapSetCornerPopup(int16_t pane);
// The live MIDI state as a new snapshot for `corner` (at 128 snapshots alert 89, and the
// snapshot the editor shows stands in), assigned, named in its pane and its button lit.
void NewSnapshotForCorner(int corner);
// The corner names snapshot `index` by number and record; the snapshot is marked used and its
// Library row shows it. An index outside the library does nothing.
void AssignSnapshotToCorner(int corner, int32_t index);
// The corner's number goes back to 0; when no corner of any Snap Set holds the old number, that
// snapshot's used mark clears and its Library row shows it.
void ReleaseSnapSetCorner(int corner);
