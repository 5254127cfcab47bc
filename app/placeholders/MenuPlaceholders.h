// Stand-ins for the Edit menu's and the toolbar's answers to a new front window, until the
// menus and the toolbar are built.
#pragma once

#include "app/windows/WindowRegistry.h"

// Main thread. Both do nothing yet; kNoWindowNumber names no registry window.
void AdjustEditMenu(WindowNumber front);
void HighlightToolbarButton(WindowNumber front);
