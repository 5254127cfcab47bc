// Bringing a zone into the Zone editor: following gZoneToEdit, showing the shown zone again
// after its record changed, the periodic duty, and the zone's row and menu item.
#pragma once

#include <cstdint>

// Main thread, every function below. The first two are what the data side's SyncZoneEditor and
// ReshowZoneEditor reach.
// Shows gZoneToEdit when it differs from gShownZone, whether the window is open or not; a
// pattern-mode Play zone makes its Pattern current.
void FollowZoneToEdit();
// Shows gShownZone again, whatever gZoneToEdit says (a paste, an undo, a library load).
void ReshowShownZone();
// The data side's panel request after a Setup was applied: the shown zone's panel, not drawn.
void SelectShownZonePanel(int32_t zoneType);
// The periodic duty while the window is open: the Shift display by the Shift key, then the
// zone played when the windows follow it.
void RefreshZoneEditor();
// Rewrites the shown zone's Zone Library row and its Zone menu item; or those of zone `index`.
void UpdateZoneLibraryCell();
void UpdateZoneLibraryCellOf(int32_t index);
