// Library names appended to, and removed from, their menus after the fixed items; the element
// and sample bank menus rebuilt whole.
#include "app/menus/LibraryMenus.h"

#include <cstdio>
#include <string_view>

#include "app/menus/MenuBar.h"
#include "app/menus/PopupMenus.h"
#include "data/codecs/MacRoman.h"
#include "data/libraries/Libraries.h"
#include "data/records/PatternRecord.h"
#include "data/records/ZoneDefaults.h"
#include "platform/ui/controls/Menus.h"

namespace {

struct LibraryMenuPlace {
  int16_t menu;
  int16_t firstItem;  // the first library item
};

constexpr LibraryMenuPlace kTableMenus[] = {
    {kTableMenuIgnoreId, 6}, {kTableMenuDynamicId, 7}, {kChooseTableMenuId, 5}};
constexpr int16_t kFirstElementItem = 4;
constexpr int16_t kFirstZoneItem = 3;
constexpr int16_t kFirstBankItem = 2;

LibraryMenuPlace PlaceOf(LibraryMenu menu) {
  switch (menu) {
    case LibraryMenu::Zones: return {kZoneMenuId, kFirstZoneItem};
    case LibraryMenu::Envelopes: return {kEnvelopeMenuId, 4};
    case LibraryMenu::Patterns: return {kPatternMenuId, 4};
    case LibraryMenu::Tables: return kTableMenus[0];
    case LibraryMenu::Controllers: return {kControllerMenuId, 4};
    case LibraryMenu::MidiSnapshots: return {kMidiSnapshotMenuId, 4};
  }
  return {0, 0};
}

// Removes up to `count` items from `first` on.
void DeleteFrom(int16_t menu, int16_t first, int count) {
  for (int i = 0; i < count && CountMenuItems(menu) >= first; ++i) DeleteMenuItem(menu, first);
}

void AppendName(LibraryMenu menu, std::string_view name) {
  if (menu == LibraryMenu::Tables) {
    for (const LibraryMenuPlace& p : kTableMenus) AppendMenuItemText(p.menu, name);
    return;
  }
  AppendMenuItemText(PlaceOf(menu).menu, name);
}

void DeleteNames(LibraryMenu menu, int count) {
  if (menu == LibraryMenu::Tables) {
    for (const LibraryMenuPlace& p : kTableMenus) DeleteFrom(p.menu, p.firstItem, count);
    return;
  }
  const LibraryMenuPlace p = PlaceOf(menu);
  DeleteFrom(p.menu, p.firstItem, count);
}

int ElementCount(int pattern) {
  if (pattern < 0 || pattern >= gPatternCount || gPatterns[pattern] == nullptr) return 0;
  return gPatterns[pattern]->elementCount;
}

void ClearElements(int pattern) { DeleteFrom(kElementMenuId, kFirstElementItem, ElementCount(pattern)); }

void FillElements(int pattern) {
  for (int i = 1; i <= ElementCount(pattern); ++i) {
    char text[24];
    std::snprintf(text, sizeof text, "Element %d", i);
    AppendMenuItemText(kElementMenuId, text);
  }
}

void SetBankItems(std::span<const char* const> items) {
  DeleteFrom(kSampleBankMenuId, kFirstBankItem, CountMenuItems(kSampleBankMenuId));
  for (const char* item : items) AppendMenuItemText(kSampleBankMenuId, item);
}

void AppendZone(const ZoneRecord& zone) { AppendMenuItemText(kZoneMenuId, BoundedField(zone.name)); }

void SetFileItemText(int item, std::string_view text) {
  SetMenuItemText(kFileMenuId, static_cast<int16_t>(item), text);
}

}  // namespace

void RebuildSnapSetMenu() {
  for (int i = 0; i < kMaxSnapSets; ++i)
    SetMenuItemText(kSnapSetMenuId, static_cast<int16_t>(i + 1), BoundedField(gSnapSets[i].name));
}

void FillLibraryMenuHooks(DataUiHooks& hooks) {
  hooks.rebuildSnapSetMenu = RebuildSnapSetMenu;
  hooks.appendMenuItem = AppendName;
  hooks.deleteMenuItems = DeleteNames;
  hooks.clearElementMenu = ClearElements;
  hooks.fillElementMenu = FillElements;
  hooks.setSampleBankItems = SetBankItems;
  hooks.setFileMenuItemText = SetFileItemText;
  SetZoneMenuAppend(AppendZone);
}
