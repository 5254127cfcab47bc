// The four controller maps of the shown Pattern in the Pattern editor: target type, target
// element, low and high, each edited in its pane and published in one short hold.
#pragma once

#include <cstdint>

#include "data/records/PatternRecord.h"

// Main thread, every function below. Pane handlers act on map (pane - 3) div 4.
void ChooseControllerMapTarget(int16_t pane);
void EditControllerMapElement(int16_t pane);
void EditControllerMapLow(int16_t pane);
void EditControllerMapHigh(int16_t pane);

// On a working copy of map k: the type's range, low and high clamped into it, the table and
// an element number of 0 made 1; panes 4 + 4k to 6 + 4k show the result.
void SetControllerMapRange(PatternControllerMap& map, int k);

// Pops `menuId` up at the click with `item` under the pointer, after taking the undo
// snapshot; the item chosen, 0 for none.
int16_t PatternPanePopUp(int16_t pane, int16_t menuId, int16_t item);
