// The MIDI source field's press (MENU 160): a short click types or learns the source, a held
// press pops up the sources: item 1 "Controller" leads to the 128 controller numbers (menu 201),
// items 2..8 are the sources 129..135. Main thread.
#pragma once

#include <cstdint>

#include "app/windows/WindowRegistry.h"

constexpr int16_t kMidiSourceMenuId = 160;
constexpr int16_t kFirstPressureSourceItem = 2;  // source 129; items 2..8 are sources 129..135

// Start-up, once menu 201 exists: the items of MENU 160 (made empty by the menu bar).
void BuildMidiSourceMenu();
// Leaves the chosen source in the pane's value and draws the pane: a short click (released
// within a quarter of the double-click time) types it in, with MIDI learn armed, within
// 1..lastTyped; `value` is the source shown now.
void PopUpMidiSource(WindowNumber window, int32_t value, int16_t pane, int32_t lastTyped);
