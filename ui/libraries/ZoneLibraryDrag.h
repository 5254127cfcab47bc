// A Zone Library row dragged over the Setup window: the key hint while the pointer is on a key,
// and the drop that maps the zone there. Main thread.
#pragma once

#include <cstdint>

// The drag's step (also the Sample Library's file drag): over a key of the Setup window the
// can-drop cursor and, for a key not hinted yet, its name and number in pane 102 (the key pane
// is kept in gClickedPane); anywhere else the cannot-drop cursor. It sets no drop target: the
// drop is decided from where the button comes up.
void TrackZoneDrag();
// Maps zone `zone` (0-based) onto the Setup key under the pointer, if any (gClickedPane becomes
// the pane there); a mapped key refreshes the window, its keys and the Mouse Control strip.
void DropZoneOnKey(int32_t zone);
// Maps zone `zone` onto the key of Setup key pane `pane` (3..63); a mapped key refreshes the
// window, its keys and the Mouse Control strip and marks the Setup changed. The port is kept.
void MapZoneToKeyPane(int16_t pane, int32_t zone);
