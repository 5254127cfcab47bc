// PopUpMidiSource and MENU 160.
#include "ui/setup/MidiSourcePopup.h"

#include "app/fields/ChoiceFields.h"
#include "app/menus/PopupMenus.h"
#include "platform/Clock.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/events/MouseTracking.h"
#include "ui/setup/ButtonHold.h"

namespace {

// Translates between source numbers and the items of the MIDI source menu, and runs the press on a
// source field. The press is either typed in or answered from the pop-up, and the result is left
// in the pane's value. The caller reads it there, since nothing is returned.
constexpr int16_t kControllerItem = 1;
constexpr int32_t kFirstPressureSource = 129;
constexpr int32_t kLastSource = 135;

int16_t ItemOfSource(int32_t value) {
  if (value >= 1 && value < kFirstPressureSource) return kControllerItem;
  // Source 131 becomes item 131 - 129 + 2 = 4, Pitch Bend. A value outside 1..135 falls through to
  // 0.
  if (value >= kFirstPressureSource && value <= kLastSource) return static_cast<int16_t>(value - kFirstPressureSource + kFirstPressureSourceItem);
  return 0;
}

}  // namespace

void BuildMidiSourceMenu() {
  DeleteAllMenuItems(kMidiSourceMenuId);
  AppendMenu(kMidiSourceMenuId,
             "Controller;Poly Pressure;Channel Pressure;Pitch Bend;Note Number;Velocity;"
             "Last Note Number;Last Velocity");
  SetItemSubmenu(kMidiSourceMenuId, kControllerItem, kMidiControllerMenuId);
}

void PopUpMidiSource(WindowNumber window, int32_t value, int16_t pane, int32_t lastTyped) {
  Pane* p = PaneOf(window, pane);
  if (p == nullptr) return;
  if (!HeldForQuarterDoubleClick()) {
    TypeChoicePane(window, pane, 1, lastTyped);
    return;
  }
  const Point at = GetGlobalMouse();
  const int32_t choice = PopUpMenuSelect(kMidiSourceMenuId, at.v, at.h, ItemOfSource(value));
  // The high 16 bits name the menu the choice came from and the low 16 bits the item, which tells
  // a controller number from a pressure source.
  const int32_t menu = choice >> 16;
  const int32_t item = choice & 0xFFFF;
  if (menu == kMidiControllerMenuId && item >= 1 && item < kFirstPressureSource) {
    p->value = item;
  } else if (menu == kMidiSourceMenuId && item >= kFirstPressureSourceItem && IsMenuItemEnabled(kMidiSourceMenuId, static_cast<int16_t>(item))) {
    p->value = item - kFirstPressureSourceItem + kFirstPressureSource;
  } else {
    // Any other result leaves the pane's value untouched and undrawn.
    return;
  }
  DrawChoicePane(window, pane);
}
