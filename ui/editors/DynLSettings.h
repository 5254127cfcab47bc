// A DynL zone's settings in the Zone editor: the two mode buttons (panes 63, 64), the switches
// "Listen", "Offset", "Only One" and "Merge" (65 to 68) and the level (69), each enabled by the
// mode and "Offset". Click handlers, main thread; an enabled click takes the undo snapshot first,
// a disabled one does nothing at all.
#pragma once

#include <cstdint>

struct ZoneRecord;

void SetDynLMode0(int16_t pane);
void SetDynLMode1(int16_t pane);
void ToggleDynLListen(int16_t pane);
void ToggleDynLOffset(int16_t pane);
void ToggleDynLOnlyOne(int16_t pane);
void ToggleDynLMerge(int16_t pane);
void EditDynLLevel(int16_t pane);

// The four switch labels, each enabled exactly when its switch can be changed, the "Level"
// label, and the check of every set switch: PICT 351 when it can be changed, PICT 352 (dim)
// when not.
void DrawDynLSwitches(const ZoneRecord& zone);

// Installs the handlers above and the slot panes' ClickDynLSlot.
void InstallDynLZoneHandlers();
