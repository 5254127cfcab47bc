// The menus that list a library's names, kept current by the library code through its hooks:
// names enter literally after each menu's fixed items, so the item numbers never shift.
#pragma once

#include "data/hooks/DataUiHooks.h"

// Main thread: installs the menu members of the data side's hooks and the zone menu's append.
void FillLibraryMenuHooks(DataUiHooks& hooks);
// Item i (1..128) of the Snap Set menu takes the name of Snap Set i (a Setup read or made).
void RebuildSnapSetMenu();
