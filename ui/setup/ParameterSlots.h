// The 16 parameter slots of the selected Voice Layer (Setup panes 103..118) and their
// controller panes (119..134). A slot holds one of the 32 zone parameters as its one-bit mask;
// its controller pane names the Controller driving it. Three per-layer structures of the shown
// Preset are kept in step: the slots, the controller map and the routing table, so that bit b
// is set in routing[L][e] exactly when the map names a Controller c for b and e is c's entry,
// the map names a Controller only for a parameter in a slot, and a parameter sits in at most
// one slot. Main thread; every write of the Preset is one short hold of gEngineLock.
#pragma once

#include <cstdint>

#include "data/records/PresetRecord.h"

// A slot entry as the window treats it: its mask when that is one bit whose parameter no
// earlier slot of the layer holds, else 0 (an entry from a file that breaks the rule is shown
// and treated as empty until edited).
int32_t ValidSlotMask(const PresetRecord& preset, int32_t layer, int32_t slot);
// The controller map's entry for bit `bit` when it names a Controller of the library, else 0.
int32_t ValidMappedController(const PresetRecord& preset, int32_t layer, int32_t bit);

// Draws the slots and controller panes of the selected layer, installs the controller panes'
// handlers and resets the parameters' used marks (menu items, free flags, list rows). The
// Setup window's draw callbacks call it.
void RebuildParameterSlots();
// The click handler of panes 103..118: the parameter pop-up, or with Command alone the
// parameter taken out of the slot.
void ChooseSlotParameter(int16_t pane);
void RemoveSlotParameter(int16_t pane);
// The controller panes' handler for parameter `bit`: the Controller pop-up.
void AssignModulationDestination(int32_t bit, int16_t pane);
// The 32 entry points installed on the controller panes, one per bit.
using SlotControllerHandler = void (*)(int16_t pane);
SlotControllerHandler AssignModulationDestinationMember(int32_t bit);

// Puts the Controller at 0-based `controllerIndex` on the parameter `bit` (mask = 1 << bit) of
// the slot whose controller pane is `pane`.
void SetSlotController(int16_t pane, int32_t controllerIndex, int32_t mask, int32_t bit);
// A Controller Library row dropped on controller pane `pane`: alert 75 on an empty slot.
void AssignControllerToSlot(int16_t pane, int32_t controllerIndex);
// A Parameter Library row dropped on slot pane `pane` (103..118) of the selected layer: the
// slot's parameter is freed and the row's parameter takes its place and its Controller. A row
// whose parameter sits in a slot already does nothing.
void AssignParameterToSlot(int16_t pane, int32_t row);
