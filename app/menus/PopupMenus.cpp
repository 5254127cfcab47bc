// The pop-up menus' fixed items through the menu parser, and the numbered menus made by format.
#include "app/menus/PopupMenus.h"

#include <cstdio>

#include "platform/ui/controls/Menus.h"

namespace {

// Builds the pop-up menus and puts them in the hierarchical list, where they are found by id and
// not drawn in the bar. The fixed items go through AppendMenu, which parses its string: a
// semicolon separates items, a hyphen makes a separator, an opening parenthesis disables an item
// and <B or <U sets its style. Numbered menus add each text as it stands.
struct PopupDefinition {
  int16_t id;
  const char* title;
  const char* items;
};

// The fixed items; the libraries' names follow them (LibraryMenus.cpp).
constexpr PopupDefinition kPopups[] = {
    {kTableMenuIgnoreId, "Tables", "New Table...;Edit Table...;-;<BIgnore;<UNone"},
    {kTableMenuDynamicId, "Len Tables", "New Table...;Edit Table...;-;<BIgnore;<UNone;<BDynamic"},
    {kChooseTableMenuId, "Tables", "New Table...;Edit Table...;-;<UNone"},
    {kEnvelopeMenuId, "Envelopes", "New Envelope...;Edit Envelope...;-"},
    {kPatternMenuId, "Patterns", "New Pattern...;Edit Pattern...;-"},
    {kElementMenuId, "Link", "New Element;Delete Element;-"},
    {kMidiSnapshotMenuId, "Snaps", "New Snapshot;Edit Snapshot...;-"},
    {kPatternControlMenuId, "PatControl",
     "<UNone;-;Offset;Length;Repeats;Pitch Shift;Amplitude;Panning;Direction"},
    {kControllerMenuId, "Modulators", "New Controller...;Edit Controller...;-"},
    {kSampleBankMenuId, "Batch", "A: 1-512"},
    {kInputChannelMenuId, "Inchan Select", "Both;Left;Right;Left only;Right only"},
    {kOutputSelectMenuId, "Output Select", "A: 1 + 2;B: 0 + 0;C: 0 + 0;D: 0 + 0"},
    {kInputSelectMenuId, "Input Select", "A;B;C;D"},
    {kZoneMenuId, "Zone Select", "(<BSelect Zone Link;-"},
    {kPresetFileModeMenuId, "Sample File",
     "(<BSample File;-;No Sample File;\xa5 Whole File;\xbc Sounding Blocks Only;\xbf Fill the Silence;"
     "x Clear the Buffer"},
};

// A menu of `count` items made with `format` from `first`.
void BuildNumberedMenu(int16_t id, const char* title, const char* format, int first, int count) {
  NewMenu(id, title);
  // Menu items count from 1, so an item's number is its value - first + 1: in Notes, which starts
  // at 0, value 60 is item 61, while in Numbers value 60 is item 60.
  for (int i = first; i < first + count; ++i) {
    char text[24];
    std::snprintf(text, sizeof text, format, i);
    AppendMenuItemText(id, text);
  }
  InsertMenu(id, kHierarchicalMenu);
}

}  // namespace

void BuildPopupMenus() {
  for (const PopupDefinition& p : kPopups) {
    NewMenu(p.id, p.title);
    AppendMenu(p.id, p.items);
    InsertMenu(p.id, kHierarchicalMenu);
  }
  BuildNumberedMenu(kSnapSetMenuId, "Snap Set", "Snap Set %d", 1, 128);
  BuildNumberedMenu(kNumbersMenuId, "Numbers", "%d", 1, 127);
}

// Needs menus 174 and 175 to exist already. Menu 201 hangs under both, so its id alone does not
// tell which parent a choice came through.
void BuildMidiSourceMenus() {
  BuildNumberedMenu(kNotesMenuId, "Notes", "%d", 0, 128);
  BuildNumberedMenu(kMidiControllerMenuId, "Controller", "%d", 0, 128);
  BuildNumberedMenu(kPolyPressMenuId, "PolyPress", "%d", 0, 128);
  // MENU 174 item 1 leads to the controllers, MENU 175 items 1..3 to notes, controllers and
  // poly-pressure keys.
  SetItemSubmenu(174, 1, kMidiControllerMenuId);
  SetItemSubmenu(175, 1, kNotesMenuId);
  SetItemSubmenu(175, 2, kMidiControllerMenuId);
  SetItemSubmenu(175, 3, kPolyPressMenuId);
}
