// What the Snap Sets' corners say about the Midi Snapshots: whether a snapshot is named by a
// corner, and the corner numbers kept on their snapshots when the library moves. Main thread.
#pragma once

#include <cstdint>

// True when a corner record of any of the 128 Snap Sets is snapshot `index`'s record (0-based);
// false outside the library.
bool IsMidiSnapshotInSnapSet(int32_t index);

// After snapshot `cut` (0-based) left the library and the ones above it moved down one place:
// every corner number above `cut` in every Snap Set is lowered by one, so that each number goes
// on naming its corner's record, also in a Setup saved and read again.
void LowerSnapSetCornersAbove(int32_t cut);
