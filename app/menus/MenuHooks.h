// The menus', Options', Environments' and Toolbar's members of the data side's hooks.
#pragma once

#include "data/hooks/DataUiHooks.h"

// Main thread, start-up.
void FillMenuHooks(DataUiHooks& hooks);
