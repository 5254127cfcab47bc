// Store As (Preset menu item 4) and its dialog 140: item 1 the prompt, 2 "Store", 3 "Cancel",
// 4 the number of the slot to store into, drawn by DrawStorePresetNumber. Main thread.
#pragma once

#include <cstdint>

#include "platform/ui/controls/Dialogs.h"

constexpr int16_t kStorePresetPromptItem = 1;
constexpr int16_t kStorePresetStoreItem = 2;
constexpr int16_t kStorePresetCancelItem = 3;
constexpr int16_t kStorePresetNumberItem = 4;

// The 1-based number the dialog edits.
extern int32_t gStorePresetNumber;

// Runs dialog 140 starting at the current Preset's number. "Store" copies the working copy into
// that slot (a new Preset first for an empty one; when none can be had the previous selection
// returns and nothing changes), makes the slot the current one and selects its row.
void StorePresetAs();
// A click in item 4 edits the number (1..128); a click in items 2 and 3 is tracked and answers
// the item when released inside. Return or Enter answer 2, Command-"." answers 3.
bool StorePresetDialogFilter(DialogRef dialog, EventRecord& event, int16_t* itemHit);
// Item 4: the number as "%5d", 10-pixel Helvetica, 15 pixels in from the left, 5 above the bottom.
void DrawStorePresetNumber(DialogRef dialog, int16_t item);
