// The text of a dialog's number and name items: centred in the item, or from its left edge when
// it is not narrower, its baseline 4 pixels above the item's bottom.
#pragma once

#include <string_view>

#include "platform/ui/controls/Dialogs.h"

// Main thread: erases the item and draws `text` (UTF-8) in font 21 at 10 points.
void DrawCentredItemText(DialogRef dialog, int16_t item, std::string_view text);
