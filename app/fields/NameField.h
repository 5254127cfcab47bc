// The name field: a record name edited in place in a pane, refusing the characters names
// never hold and keeping to a length limit.
#pragma once

#include <cstdint>

#include "app/windows/WindowRegistry.h"

// The name being edited (Mac Roman, NUL-terminated) and its limit in characters; the caller
// sets both before EditNamePane. Main thread.
extern char* gNameFieldBuffer;
extern int16_t gNameFieldLimit;

// Main thread: edits gNameFieldBuffer in the pane; the commit writes at most limit + 1 bytes
// (a limit below 0 counts as 0), draws the name and sets gSetupChanged.
void EditNamePane(WindowNumber window, int16_t pane);
