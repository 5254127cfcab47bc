// The Setup window's layout: its 160 panes with their areas and styles, its pictures and name
// tables, and the start-up Preset.
#pragma once

#include <cstdint>

// "0".."127" at a stride of 4: the panes' default string table.
constexpr int16_t kPaneNumberStride = 4;
extern char gPaneNumberStrings[128][kPaneNumberStride];

// The layout of window 0, run by InitWindows; false when the panes or the start-up Preset
// cannot be allocated (the memory alert has been shown then).
bool InitSetupWindow();
// The text size of the controller panes 119..134: 10 with small Controller names, 12 without.
void SetControllerPaneTextSize(int16_t size);
