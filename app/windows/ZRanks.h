// The z-ranks of the registry windows: 0 for the front one, distinct for every ranked window,
// kClosedRank for closed ones. Bringing to front and closing move only the ranks in between.
#pragma once

#include "app/windows/WindowRegistry.h"

// Main thread, every function below.
// Every other ranked window in front of `n` moves one step back; `n` becomes 0.
void BringToFrontInRanks(WindowNumber n);
// Every ranked window behind `n` moves one step forward; `n` becomes kClosedRank.
void CloseInRanks(WindowNumber n);
// The invariant: the windows whose rank is not kClosedRank hold exactly 0..count - 1, and
// every open window is among them. HideAllWindows keeps ranks, so hidden windows may be ranked.
bool RanksConsistent();
