// What a DynL slot pane shows: the file's name, its length and the end of its stretch in the
// list, in kSamples or in seconds, in the bundled monospaced face.
#pragma once

#include <cstdint>
#include <string>

struct ZoneRecord;

// The text of slot `slot` (0..7), Mac Roman: 30 spaces for an empty slot; else the name cut to
// 20 characters and padded, then the file's bytes per channel and the sum of them over the used
// slots up to this one, as bytes / 2048 ("%5ld %5ld") in kSamples, or as seconds with two
// decimals ("%3ld.%02ld %3ld.%02ld", 88,200 bytes a second) otherwise. Main thread.
std::string DynLSlotText(const ZoneRecord& zone, int32_t slot, bool inUnits);

// Main thread: draws the shown zone's slot into pane 70 + slot over the panel's row, flush left
// in Monaco 9, in the display the preferences choose. Nothing while the window does not exist
// or the shown zone is not a DynL zone.
void DrawDynLSlot(int32_t slot);
// All eight slots; the used ones only (the panel's own drawing).
void DrawDynLSlots();
void DrawUsedDynLSlots();
