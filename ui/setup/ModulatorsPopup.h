// The pop-up that picks a Controller for a pane (menu 163 "Modulators": New, Edit, a divider,
// then the Controllers), shared by the Setup window's controller panes and the Controller
// editor's input panes. Main thread.
#pragma once

#include <cstdint>

#include "app/windows/WindowRegistry.h"

// Leaves the chosen Controller's 1-based number in the pane's value (0 for none) and draws the
// pane; `value` is the number shown now. New makes a Controller (in the Controller editor it
// reads "Remove Controller" and empties the pane), Edit shows the Controller in the editor.
void ModulatorsPopup(WindowNumber window, int32_t value, int16_t pane);
