// Stand-ins for the commands the menus reach in windows and dialogs not built yet: each records
// its call (PlaceholderCalls.h) under its own name. Main thread, every function here.
#pragma once

#include <cstdint>

#include "app/windows/WindowRegistry.h"

// The editors' undo states (1: a redo is available); tests set them.
extern int32_t gPlaceholderUndoStates[kWindowCount];
int32_t EditorUndoState(WindowNumber n);
