// The About box of the program menu's first item: a modal dialog whose user item draws the
// version line. Main thread only.
#pragma once

#include <cstdint>

#include "platform/ui/controls/Dialogs.h"

// The version line exactly as the box shows it.
extern const char* const kAboutVersionLine;

void ShowAboutBox();
// The box's items: 1 OK, 2 the version line, 3 and 4 texts, 5 the area below them.
const DialogDefinition& AboutBoxDefinition();
// Item 2's procedure: the version line in Helvetica 9, its baseline 60 pixels right of the
// item's left edge and 5 pixels above its bottom.
void DrawAboutText(DialogRef dialog, int16_t item);
