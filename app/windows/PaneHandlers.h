// The pane click handlers of the 22 windows: every entry starts as NoPaneAction, then the
// assignments below are stored. A window whose handlers are not built yet keeps NoPaneAction
// in its entries; building it swaps its functions into the table, not the table's shape.
#pragma once

#include <cstdint>
#include <span>

#include "app/windows/WindowRegistry.h"

constexpr int16_t kSetupPaneCount = 160;

// The Setup window's table; the Setup window installs its controller panes' handlers itself
// whenever a slot's parameter is chosen (main thread).
extern PaneClickHandler gSetupPaneHandlers[kSetupPaneCount];

// The handler of panes that do nothing.
void NoPaneAction(int16_t pane);

// One assignment: `handler` for panes first, first + stride, ... up to last (inclusive).
struct PaneHandlerAssignment {
  WindowNumber window;
  int16_t first;
  int16_t last;
  int16_t stride;
  const char* name;
  PaneClickHandler handler;
};

// Every assignment, in window order (main thread).
std::span<const PaneHandlerAssignment> PaneHandlerAssignments();

// Start-up, after FillWindowSlots: fills all 22 tables (main thread).
void InstallPaneHandlers();
