// The colour bar of the Zone editor (pane 80): filled with the shown zone's colour entry, and
// Command-clicked to pick a new colour for that entry.
#pragma once

#include <cstdint>

// Main thread: paints pane 80 with an entry of the zone colour table.
void FillZoneColourBar(int32_t entry);

// Click handler of pane 80: with exactly the Command key, asks the colour picker for a new
// colour of entry ((gShownZone + 1) mod 255), stores it, repaints the bar and the Setup
// window's shown view (the key map shows zone colours). Any other click, and Cancel, change nothing.
void PickZoneColour(int16_t pane);
