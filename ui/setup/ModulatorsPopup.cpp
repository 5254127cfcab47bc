// ModulatorsPopup.
#include "ui/setup/ModulatorsPopup.h"

#include "app/fields/ChoiceFields.h"
#include "app/menus/PopupMenus.h"
#include "app/windows/WindowActions.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/events/MouseTracking.h"
#include "ui/libraries/ControllerLibrary.h"

namespace {

// Runs one shared menu for two kinds of window and turns the chosen item into a Controller number,
// a new Controller or a switch to the editor. Menu items count from 1 with the Controllers
// starting at 4, library indices count from 0, and pane values count from 1 with 0 for none.
constexpr int16_t kNewItem = 1;
constexpr int16_t kEditItem = 2;
constexpr int16_t kFirstControllerItem = 4;

}  // namespace

void ModulatorsPopup(WindowNumber window, int32_t value, int16_t pane) {
  Pane* p = PaneOf(window, pane);
  if (p == nullptr) return;
  const bool inEditor = window == kControllerEditorWindow;
  // The changes made for the editor are undone straight after the pop-up, before any return, so
  // that other windows find the menu in its usual state.
  if (inEditor) {
    SetMenuItemText(kControllerMenuId, kNewItem, "Remove Controller");
    DisableMenuItem(kControllerMenuId, kEditItem);
  }
  const Point at = GetGlobalMouse();
  // Controller 3 is item 6; without a Controller the item passed is 0.
  const int32_t choice = PopUpMenuSelect(kControllerMenuId, at.v, at.h, static_cast<int16_t>(value > 0 ? value + kFirstControllerItem - 1 : 0));
  if (inEditor) {
    SetMenuItemText(kControllerMenuId, kNewItem, "New Controller...");
    EnableMenuItem(kControllerMenuId, kEditItem);
  }
  if ((choice >> 16) != kControllerMenuId) return;
  const int32_t item = choice & 0xFFFF;
  if (item == kNewItem) {
    if (inEditor) {
      p->value = 0;
      return;
    }
    const int32_t made = ControllerLibraryNew();
    // A negative index means that no Controller was made, and the pane keeps its value.
    if (made < 0) return;
    p->value = made + 1;
    DrawChoicePane(window, pane);
    ShowWindowInFront(kControllerEditorWindow);
  } else if (item == kEditItem) {
    // The number shown may exceed the current library, so it is checked before it becomes the
    // edited index.
    if (value <= 0 || value > gControllerCount) return;
    gEditedController = value - 1;
    ShowWindowInFront(kControllerEditorWindow);
  } else if (item >= kFirstControllerItem && item - kFirstControllerItem < gControllerCount) {
    // With two Controllers, items 4 and 5 pass and give 1 and 2. The divider, item 3, matches no
    // branch.
    p->value = item - kFirstControllerItem + 1;
    DrawChoicePane(window, pane);
  }
}
