// The command keys with modifiers, and the lookup that turns a Command key into a menu choice.
#include "app/menus/MenuKeys.h"

#include <cctype>

#include "app/environments/Environments.h"
#include "app/menus/MenuBar.h"
#include "app/menus/MenuCommands.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/events/Events.h"

namespace {

struct ModifiedKey {
  uint16_t modifiers;  // besides Command
  uint8_t key;
  int16_t menu;
  int16_t item;
};

// The Windows editors by Option and their row's digit, Presets and Mouse Control by Option and
// a letter, Save Buffer by Option-S, New Environment by Control-N.
constexpr ModifiedKey kModifiedKeys[] = {
    {kOptionKey, '1', kWindowsMenuId, 3},  {kOptionKey, '2', kWindowsMenuId, 4},
    {kOptionKey, '3', kWindowsMenuId, 5},  {kOptionKey, '4', kWindowsMenuId, 6},
    {kOptionKey, '5', kWindowsMenuId, 7},  {kOptionKey, '6', kWindowsMenuId, 8},
    {kOptionKey, '7', kWindowsMenuId, 9},  {kOptionKey, '8', kWindowsMenuId, 10},
    {kOptionKey, 'p', kWindowsMenuId, 22}, {kOptionKey, 'm', kWindowsMenuId, 25},
    {kOptionKey, 's', kFileMenuId, 9},     {kControlKey, 'n', kEnvironmentMenuId, 1},
};

constexpr uint16_t kExtraModifiers = kOptionKey | kControlKey;

}  // namespace

void MenuKey(uint8_t key, uint16_t modifiers) {
  const uint16_t extra = modifiers & kExtraModifiers;
  if (extra == 0) {
    const int32_t choice = ::MenuKey(key);
    if (choice != 0) DoMenuCommand(static_cast<int16_t>(choice >> 16), static_cast<int16_t>(choice & 0xFFFF));
    return;
  }
  if (extra == kControlKey && key >= '1' && key <= '9') {
    const int16_t item = static_cast<int16_t>(kFirstEnvironmentItem + key - '1');
    if (item <= CountMenuItems(kEnvironmentMenuId)) DoMenuCommand(kEnvironmentMenuId, item);
    return;
  }
  const uint8_t lower = static_cast<uint8_t>(std::tolower(key));
  for (const ModifiedKey& k : kModifiedKeys)
    if (k.modifiers == extra && k.key == lower && IsMenuItemEnabled(k.menu, k.item)) DoMenuCommand(k.menu, k.item);
}
