// Environments: saved arrangements of the 22 windows in gEnvironments, made, stored, deleted
// and selected from the Environment menu, the Toolbar and the Command-Control digit keys.
// Main thread, every function here.
#pragma once

#include <cstdint>

#include "app/windows/WindowRegistry.h"

// Environment menu items 5.. hold Environments 0..8.
constexpr int16_t kFirstEnvironmentItem = 5;
constexpr int16_t kMaxEnvironmentItems = 9;

// Start-up: one Environment, the present arrangement.
void InitEnvironments();
// The Environment items from gEnvironments (the old ones removed first), the buttons and Delete.
void RebuildEnvironmentMenu();
// Environment menu items 1, 2 and 3.
void NewEnvironment();
void StoreEnvironment();
void DeleteEnvironment();
// Shows Environment e; outside 0..count - 1 nothing changes. Installed as the data side's
// selectEnvironment, so SelectEnvironment (DataUiHooks.h) reaches it.
void ShowEnvironment(int32_t e);
// A Preset became current: its Environment is shown when it exists and is not the current one.
void SelectEnvironmentIfValid(int32_t e);
// Every Environment's windows to their cascade places; ranks and open flags stay.
void ResetWindowPositions();
// Moves window w to Environment e's placement, clamped to the desktop and written back.
void PlaceWindow(int32_t e, WindowNumber w);
// Shows Environment e's open windows front to back by their ranks: they get ranks 0..n - 1,
// every other window is closed in the ranks; the Toolbar presses button e.
void ShowEnvironmentWindows(int32_t e);
