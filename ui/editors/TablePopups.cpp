// One routine behind the three table pop-ups.
#include "ui/editors/TablePopups.h"

#include <string>

#include "app/fields/NumberFields.h"
#include "app/menus/PopupMenus.h"
#include "app/windows/Panes.h"
#include "app/windows/WindowActions.h"
#include "data/codecs/MacRoman.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/records/BuiltinTables.h"
#include "data/setup/Preferences.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/drawing/Text.h"
#include "platform/ui/events/MouseTracking.h"
#include "ui/editors/TableEditorDraw.h"
#include "ui/editors/TableEditorPanes.h"
#include "ui/editors/ZoneEditorPanes.h"
#include "ui/libraries/TableLibrary.h"
#include "ui/libraries/TableReferences.h"

namespace {

// Runs the pop-up menu with which a pane picks a Table, for three menus that differ only in their
// special items. Choose shows the menu, turns the item into a Table number, and stores that number
// with its values pointer under the engine lock. Only then does it redraw the pane and correct the
// Table Library rows. The New and Edit items also bring up the Table editor, through gEditedTable
// and gRequestedTable.
constexpr int16_t kNewTableItem = 1;
constexpr int16_t kEditTableItem = 2;
constexpr int16_t kIgnoreItem = 4;
// Item numbers mean different things in different menus: 4 is also the none item of kPlain, and 6
// the first Table of kWithIgnore. The `ignore` and `dynamic` flags must therefore be tested along
// with the number.
constexpr int16_t kDynamicItem = 6;

struct TableMenu {
  int16_t id;
  int16_t firstTable;  // the item of Table 1
  int16_t noneItem;
  bool ignore;
  bool dynamic;
};

constexpr TableMenu kPlain{kChooseTableMenuId, 5, 4, false, false};
constexpr TableMenu kWithIgnore{kTableMenuIgnoreId, 6, 5, true, false};
constexpr TableMenu kWithDynamic{kTableMenuDynamicId, 7, 5, true, true};

bool InLibrary(int32_t number) { return number >= 1 && number <= gTableCount; }

// Table 3 is item 3 + 5 - 1 = 7 in the plain menu. A number that the menu cannot show falls back
// to its none item.
int16_t CurrentItem(const TableMenu& menu, int32_t number) {
  if (InLibrary(number)) return static_cast<int16_t>(number + menu.firstTable - 1);
  if (number == kIgnoreTable && menu.ignore) return kIgnoreItem;
  if (number == kDynamicTable && menu.dynamic) return kDynamicItem;
  return menu.noneItem;
}

// The number must already have passed InLibrary, as it indexes gTables directly.
std::string NameOf(int32_t number) { return std::string(BoundedField(gTables[number - 1]->name)); }

void SetRow(int32_t number, bool used) {
  if (InLibrary(number)) SetTableLibraryRow(number - 1, used);
}

// The Table editor brought to the front on Table `index`, opened when it was closed.
void ShowInTableEditor(int32_t index) {
  // Stored before the drawing below, which finds its Table through gEditedTable.
  gEditedTable.store(index, std::memory_order_release);
  gRequestedTable.store(index, std::memory_order_release);
  if (gWindows[kTableWindow].open != 0) DrawTableEditor();
  ShowWindowInFront(kTableWindow);
}

// The Zone editor's length pane, inactive and italic while its Table is "Dynamic".
void ShowLengthPaneDynamic(bool dynamic) {
  Pane* p = PaneOf(kZoneEditorWindow, kLengthPane);
  if (!p) return;
  p->state = dynamic ? kPaneInactive : kPaneNormal;
  p->face = dynamic ? kItalicFace : 0;
  if (!dynamic || gWindows[kZoneEditorWindow].window == kNoWindow) return;
  if (gPreferences.showLengthInKSamples != 0) DrawIntPane(kZoneEditorWindow, kLengthPane);
  else DrawMilliPane(kZoneEditorWindow, kLengthPane);
}

void Choose(const TableMenu& menu, WindowNumber window, int16_t pane, float** values, int32_t* number) {
  const int32_t old = *number;
  if (InLibrary(old)) EnableMenuItem(menu.id, kEditTableItem);
  else DisableMenuItem(menu.id, kEditTableItem);
  const Point at = GetGlobalMouse();
  const int32_t choice = PopUpMenuSelect(menu.id, at.v, at.h, CurrentItem(menu, old));
  // The high word holds the menu's id and the low word the item. It is 0 when the menu is left
  // without a choice, and then nothing changes.
  if (choice >> 16 != menu.id) return;
  const int16_t item = static_cast<int16_t>(choice & 0xFFFF);
  if (item == kEditTableItem) {
    if (InLibrary(old)) ShowInTableEditor(old - 1);
    return;
  }
  int32_t chosen = old;
  const char* text = nullptr;
  if (item == kNewTableItem) {
    // The index is read again after the call to get the Table to use. If the call returns false
    // and no valid Table was being edited before it, the old choice stays.
    const int32_t edited = gEditedTable.load(std::memory_order_acquire);
    if (TableLibraryNew() || (edited >= 0 && edited < gTableCount))
      chosen = gEditedTable.load(std::memory_order_acquire) + 1;
  } else if (item == menu.noneItem) {
    chosen = 0;
    text = "--";
  } else if (item == kIgnoreItem && menu.ignore) {
    chosen = kIgnoreTable;
    text = "Ignore";
  } else if (item == kDynamicItem && menu.dynamic) {
    chosen = kDynamicTable;
    text = "Dynamic";
  } else if (InLibrary(item - menu.firstTable + 1)) {
    // The reverse of CurrentItem: item 7 in the plain menu gives 7 - 5 + 1 = Table 3.
    chosen = item - menu.firstTable + 1;
  } else {
    return;
  }
  // Ignore is stored as a null pointer, so readers must expect one. None and Dynamic point at the
  // default Table's values.
  float* chosenValues = InLibrary(chosen) ? gTables[chosen - 1]->values
                        : chosen == kIgnoreTable ? nullptr
                                                 : gDefaultTable.values;
  {
    // The pointer and the number change in one hold, so code that takes the lock never sees one
    // without the other.
    EngineLockHold hold;
    *values = chosenValues;
    *number = chosen;
  }
  Pane* p = PaneOf(window, pane);
  if (p && item != kNewTableItem) p->value = chosen;
  const std::string name = InLibrary(chosen) ? NameOf(chosen) : std::string(text ? text : "--");
  DrawPaneText(window, pane, name.c_str());
  if (chosen == kDynamicTable) ShowLengthPaneDynamic(true);
  else if (old == kDynamicTable && menu.dynamic) ShowLengthPaneDynamic(false);
  // Asked after *number has changed, so this pane's own former choice no longer counts as a use of
  // the old Table.
  if (old != chosen && !IsTableUsed(old)) SetRow(old, false);
  if (InLibrary(chosen) && (item == kNewTableItem || item >= menu.firstTable)) SetRow(chosen, true);
  if (item == kNewTableItem && InLibrary(chosen)) ShowInTableEditor(chosen - 1);
}

}  // namespace

// `values` and `number` are written after the menu closes, so both must stay valid while it is
// open.
void ChooseTable(WindowNumber window, int16_t pane, float** values, int32_t* number) {
  Choose(kPlain, window, pane, values, number);
}

void ChooseTableOrIgnore(WindowNumber window, int16_t pane, float** values, int32_t* number) {
  Choose(kWithIgnore, window, pane, values, number);
}

void ChooseTableOrDynamic(WindowNumber window, int16_t pane, float** values, int32_t* number) {
  Choose(kWithDynamic, window, pane, values, number);
}
