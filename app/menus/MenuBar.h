// The menu bar's eight menus and the pop-up and hierarchical menus defined with them: their ids,
// the handles kept for the run (this platform addresses a menu by its id), and the start-up state.
#pragma once

#include <cstdint>

constexpr int16_t kAppleMenuId = 128;
constexpr int16_t kFileMenuId = 129;
constexpr int16_t kEditMenuId = 130;
constexpr int16_t kSettingsMenuId = 131;
constexpr int16_t kPresetsMenuId = 132;
constexpr int16_t kSaveLibraryAsMenuId = 134;
constexpr int16_t kWindowsMenuId = 135;
constexpr int16_t kOptionsMenuId = 136;
constexpr int16_t kEnvironmentMenuId = 138;

// File menu item 13 shows the recording counter; item 3 opens the Save Library As menu.
constexpr int16_t kSaveLibraryAsItem = 3;
constexpr int16_t kRecordingCounterItem = 13;

// Main thread. Set by SetUpMenuBar; 0 before.
extern int16_t gAppleMenu;
extern int16_t gFileMenu;
extern int16_t gEditMenu;
extern int16_t gSettingsMenu;
extern int16_t gPresetsMenu;
extern int16_t gWindowsMenu;
extern int16_t gOptionsMenu;
extern int16_t gEnvironmentMenu;

// Main thread, start-up: makes the bar's menus and the resource menus (150..160, 162, 164, 174,
// 141, 175, 133, 134, 173, 5000, 139, 140) and puts the bar up. False when a menu cannot be made
// (or gMenuBarFails is set, as tests do).
extern bool gMenuBarFails;
bool SetUpMenuBar();

// Main thread, start-up after the preferences are read: the Options marks and texts from the
// settings, Edit items 16, 17 and 20 disabled, File item 11 enabled, Environment Delete disabled.
void SetInitialMenuState();
