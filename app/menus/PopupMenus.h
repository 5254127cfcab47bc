// The pop-up menus built in code: the library menus whose names follow their libraries, the
// choice menus of the windows, and the Midi source menus of notes, controllers and keys.
#pragma once

#include <cstdint>

constexpr int16_t kTableMenuIgnoreId = 1638;
constexpr int16_t kTableMenuDynamicId = 1639;
constexpr int16_t kChooseTableMenuId = 1640;
constexpr int16_t kEnvelopeMenuId = 1641;
constexpr int16_t kPatternMenuId = 1642;
constexpr int16_t kElementMenuId = 1643;
constexpr int16_t kMidiSnapshotMenuId = 1644;
constexpr int16_t kPatternControlMenuId = 137;
constexpr int16_t kControllerMenuId = 163;
constexpr int16_t kSampleBankMenuId = 1947;
constexpr int16_t kInputChannelMenuId = 9348;
constexpr int16_t kOutputSelectMenuId = 9349;
constexpr int16_t kInputSelectMenuId = 9347;
constexpr int16_t kZoneMenuId = 9346;
// The Presets list's sample-file mode: item mode + 3.
constexpr int16_t kPresetFileModeMenuId = 1948;
constexpr int16_t kSnapSetMenuId = 1063;
constexpr int16_t kNumbersMenuId = 1078;
constexpr int16_t kNotesMenuId = 200;
constexpr int16_t kMidiControllerMenuId = 201;
constexpr int16_t kPolyPressMenuId = 202;

// Main thread, start-up: the seventeen pop-up menus, in order, as hierarchical menus.
void BuildPopupMenus();
// Main thread, start-up: menus 200 "Notes", 201 "Controller" and 202 "PolyPress", items "0".."127",
// linked as the submenus of the Midi Processor editor's MENU 174 and 175 (made by the menu bar).
void BuildMidiSourceMenus();
