// Where the windows' own code (outside the shell) takes the place of the registry's placeholders:
// a window's layout function and draw callback, and the click handlers of the pane table's named
// assignments. The table keeps its shape; only its functions change.
#pragma once

#include <string_view>

#include "app/windows/WindowRegistry.h"

// Main thread, before InitWindows: FillWindowSlots gives window n these instead of its
// placeholders; a null function leaves that one the placeholder. Ignored for a number outside 0..21.
void SetWindowContents(WindowNumber n, WindowLayoutProc layout, WindowDrawProc draw);

// Main thread, before InitWindows: every assignment of the pane table named `name` gets
// `handler` when InstallPaneHandlers runs (null: the placeholder again). False when no
// assignment has that name.
bool SetPaneHandler(std::string_view name, PaneClickHandler handler);
