// Placeholders of the menu bar and the toolbar: the menus work replaces them.
#include "app/placeholders/MenuPlaceholders.h"

#include "app/placeholders/PlaceholderCalls.h"
#include "data/setup/Preferences.h"

// Stands in for the menu bar and toolbar; the two updates for the front window leave no trace in
// the call record.
void AdjustEditMenu(WindowNumber) {}
void HighlightToolbarButton(WindowNumber) {}

bool gMenuBarFails = false;
bool SetUpMenuBar() {
  RecordPlaceholderCall("SetUpMenuBar");
  // The call is already recorded, so a scripted failure still shows up there.
  return !gMenuBarFails;
}

void BuildPopupMenus() { RecordPlaceholderCall("BuildPopupMenus"); }

void ToggleWindowToolbar() {
  RecordPlaceholderCall("ToggleWindowToolbar");
  // Any nonzero value becomes 0, and 0 becomes 1.
  gPreferences.toolbarShown = gPreferences.toolbarShown != 0 ? 0 : 1;
}

void DoMenuCommand(int16_t, int16_t) { RecordPlaceholderCall("DoMenuCommand"); }
void MenuKey(uint8_t, uint16_t) { RecordPlaceholderCall("MenuKey"); }
