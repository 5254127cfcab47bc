// The Zone editor's region panes: start (26), length (28; a DynL zone's range), range (30),
// their Table panes (27, 29, 31), and the link of a Play zone's pane 10 with its two looks.
// Click handlers and looks: main thread; each handler takes the undo snapshot first.
#pragma once

#include <cstdint>

#include "ui/editors/ZoneRegionLimits.h"

// Runs a position field on the pane from the position's units and remainder, as `limits` says
// (milliseconds, units or the remainder); the frames it gives. The Copy fields share it.
int32_t EditZonePosition(const RegionFieldLimits& limits, int16_t pane, int32_t units, int32_t remainder);

void EditZoneStart(int16_t pane);
void EditZoneLength(int16_t pane);
void EditZoneRange(int16_t pane);
void ChooseZoneStartTable(int16_t pane);
void ChooseZoneLengthTable(int16_t pane);
void ChooseZoneRangeTable(int16_t pane);

// Pops up the Zone menu and links the shown Play zone to the chosen zone; a zone that has a
// link of its own is refused with alert 107. Other types do nothing.
void ChooseLinkedZone(int16_t pane);
// A linked zone's region panes 26 to 31 are inactive and italic; the wave-mix panes 78, 79, 81
// and 82 are inactive either way. Both redraw the region panes.
void ShowLinkedZoneLook();
void ShowUnlinkedZoneLook();
