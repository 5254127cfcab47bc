// The table pop-ups: every place that holds a table reference chooses it through one of three
// menus, which also make a new Table and open the Table editor on the chosen one.
#pragma once

#include <cstdint>

#include "app/windows/WindowRegistry.h"

// A reference's number: 1..gTableCount a library Table, 0 the Default Table ("--"), -2
// "Ignore", -1 "Dynamic" (a Rec. zone's length Table only).
constexpr int32_t kIgnoreTable = -2;
constexpr int32_t kDynamicTable = -1;

// Main thread, from a pane click: pops the menu up under the pointer with the current item under
// it and acts on the choice at once on the caller's pair (number and values written together in
// one hold of gEngineLock). `pane` of `window` shows the result. The caller takes its undo
// snapshot before and does what is its own afterwards.
void ChooseTable(WindowNumber window, int16_t pane, float** values, int32_t* number);
void ChooseTableOrIgnore(WindowNumber window, int16_t pane, float** values, int32_t* number);
void ChooseTableOrDynamic(WindowNumber window, int16_t pane, float** values, int32_t* number);
