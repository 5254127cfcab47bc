// The registry's answers to the data layer: the 22 placements as the windows stand, and the
// redraw of one window or of all open ones.
#pragma once

#include "data/hooks/DataUiHooks.h"

// Main thread. Sets windowPlacements, redrawWindow and redrawAllWindows in `hooks`.
void FillRegistryHooks(DataUiHooks& hooks);
