// Menu choices turned into commands, and the File menu's recording counter reset.
#pragma once

#include <cstdint>

// Main thread: carries out the command of (menu id, item); unknown menus and items, separators
// and item 0 do nothing. The arrow cursor comes back first and the title highlight ends after.
void DoMenuCommand(int16_t menuId, int16_t item);

// Main thread: the next recording is numbered 1 again; File item 13 reads "Current: 000".
void ResetRecordingCounter();
