// The Zone Library's Cut rules: before it, the working copy stored into its slot and question
// 37 for a zone on some key; in the hold of gEngineLock, every key map and link renumbered.
// Main thread.
#pragma once

#include <cstdint>

struct ZoneRecord;

// Whether zone `index` may go: false when question 37 was answered Cancel. The working copy
// of the current Preset is stored into its slot first, whatever the answer.
bool MayCutZone(int32_t index);
// In the hold of gEngineLock after the slots moved down over zone `index`, whose record was
// `cut`: every key of every Preset record (stored ones, the working copy and the shown one)
// that held the cut zone, by its record or its number, emptied; the zone numbers above it
// lowered by one; each zone's own index made its position and its link renumbered (a link to
// the cut zone becomes a link to itself).
void RenumberAfterZoneCutHeld(int32_t index, const ZoneRecord* cut);
