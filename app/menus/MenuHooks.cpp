// Installs what the file code asks of the menus, the Environments and the Toolbar.
#include "app/menus/MenuHooks.h"

#include "app/environments/Environments.h"
#include "app/menus/LibraryMenus.h"
#include "app/menus/OptionsToggles.h"
#include "app/toolbar/Toolbar.h"

void FillMenuHooks(DataUiHooks& hooks) {
  FillLibraryMenuHooks(hooks);
  hooks.setOptionsMarks = ShowOptionsMarks;
  hooks.buildEnvironmentMenu = RebuildEnvironmentMenu;
  hooks.selectEnvironment = ShowEnvironment;
  hooks.placeToolbar = PlaceToolbarWindow;
  hooks.toolbarPosition = ToolbarPosition;
}
