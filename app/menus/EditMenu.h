// The Edit menu kept right for the front window: which items are enabled and what item 1 reads.
#pragma once

#include "app/windows/WindowRegistry.h"

// Main thread: called whenever a registry window comes to the front. The Presets window and
// windows outside the registry leave the menu as it is.
void AdjustEditMenu(WindowNumber front);
