// The commands' stand-ins: each records its name.
#include "app/placeholders/CommandPlaceholders.h"

#include "app/placeholders/PlaceholderCalls.h"

int32_t gPlaceholderUndoStates[kWindowCount] = {};



int32_t EditorUndoState(WindowNumber n) { return IsRegistryWindow(n) ? gPlaceholderUndoStates[n] : 0; }
