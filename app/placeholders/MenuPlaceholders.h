// Stand-ins for the menu bar and the toolbar's answers, until the menus and the toolbar are
// built: the Edit menu adjustment, the toolbar highlight, the menu bar itself, the toolbar's
// visibility item and the menu commands.
#pragma once

#include <cstdint>

#include "app/windows/WindowRegistry.h"

// Main thread. Both do nothing yet; kNoWindowNumber names no registry window.
void AdjustEditMenu(WindowNumber front);
void HighlightToolbarButton(WindowNumber front);

// Main thread, start-up: answers true unless gMenuBarFails is set (tests fail it).
extern bool gMenuBarFails;
bool SetUpMenuBar();
// Main thread, start-up: the pop-up menus; only records its call.
void BuildPopupMenus();
// Main thread: flips the toolbar-visible preference back, as the Options item does.
void ToggleWindowToolbar();
// Main thread: a menu choice (menu id, item) or a Command key; each only records its call.
void DoMenuCommand(int16_t menuId, int16_t item);
void MenuKey(uint8_t charCode, uint16_t modifiers);
