// The Zone editor following the zone other windows and the played notes choose.
#include "ui/editors/ZoneEditorSync.h"

#include <string>

#include "app/menus/PopupMenus.h"
#include "app/windows/WindowRegistry.h"
#include "data/codecs/MacRoman.h"
#include "data/hooks/DataUiHooks.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/libraries/ZoneRows.h"
#include "data/records/PatternRecord.h"
#include "data/records/ZoneRecord.h"
#include "engine/voices/FollowPlayed.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/events/Events.h"
#include "ui/editors/PatternEditorDraw.h"
#include "ui/editors/ZoneEditorPanes.h"
#include "ui/editors/ZonePanels.h"
#include "ui/editors/ZoneShiftDisplay.h"
#include "ui/libraries/ZoneLibrary.h"
#include "ui/libraries/PatternLibrary.h"

namespace {

// Brings a zone into the editor through ShowZone, which checks the index, sets gShownZone, shows
// the panel and makes the zone's Pattern current. FollowZoneToEdit and ReshowShownZone differ only
// in which index they pass on, and RefreshZoneEditor repeats the first while gFollowPlayedLayer is
// set. The library row and menu item are rewritten separately from the zone's record.
constexpr int16_t kFirstZoneItem = 3;

// A pattern-mode Play zone plays its Pattern: it becomes the current one, marked in the list,
// with its elements in the element menu.
void FollowZonePattern(const ZoneRecord& zone) {
  const int32_t mode = zone.play.playMode;
  if (zone.play.type != kZonePlay || (mode != kPlayModePattern && mode != kPlayModePatternCrossfade)) return;
  const int32_t number = zone.patternSetting;
  // Pattern numbers count from 1, and 0 means none; a number without a record leaves the current
  // Pattern as it is.
  if (number < 1 || number > gPatternCount || number > kMaxPatterns || gPatterns[number - 1] == nullptr) return;
  // Needs the old index, so it has to run before gCurrentPattern changes.
  ClearElementMenu(gCurrentPattern);
  gCurrentPattern = number - 1;
  FillElementMenu(gCurrentPattern);
  SetPatternLibraryRow(gCurrentPattern, "\xA5 " + std::string(BoundedField(gPatterns[gCurrentPattern]->name)));
  RedrawPatternEditor();
}

void ShowZone(int32_t zone) {
  if (zone < 0 || zone >= gZoneCount || gZones[zone] == nullptr) return;
  // The drawing functions make the editor the current port, so the caller's port is put back at
  // the end.
  const WindowRef port = GetPort();
  // Set before the panel is shown, because ShownZone finds the record through it.
  gShownZone = zone;
  if (Pane* p = PaneOf(kZoneEditorWindow, kZoneNumberPane)) p->value = zone + 1;
  ShowZonePanel();
  FollowZonePattern(*gZones[zone]);
  SetPort(port);
}

}  // namespace

void FollowZoneToEdit() {
  const int32_t target = gZoneToEdit.load(std::memory_order_acquire);
  // Keeps the periodic call from redrawing a zone that is already shown.
  if (target == gShownZone) return;
  ShowZone(target);
}

void ReshowShownZone() {
  // A shown index that no longer lies in the library falls back to gZoneToEdit, which ShowZone
  // checks in its turn.
  if (gShownZone >= 0 && gShownZone < gZoneCount) return ShowZone(gShownZone);
  ShowZone(gZoneToEdit.load(std::memory_order_acquire));
}

// The type passed in is ignored; the panel is chosen from gShownZone alone.
void SelectShownZonePanel(int32_t) { SelectZonePanel(gShownZone); }

void RefreshZoneEditor() {
  if ((CurrentModifiers() & kShiftKey) != 0) ShowAlternateZoneValues();
  else ShowNormalZoneValues();
  if (gFollowPlayedLayer.load(std::memory_order_acquire) != 0) FollowZoneToEdit();
}

void UpdateZoneLibraryCell() { UpdateZoneLibraryCellOf(gShownZone); }

void UpdateZoneLibraryCellOf(int32_t index) {
  if (index < 0 || index >= gZoneCount || gZones[index] == nullptr) return;
  const ZoneRecord& zone = *gZones[index];
  SetZoneLibraryRow(index, ZoneLibraryRow(zone, zone.usedInPreset != 0));
  // Zone 0 is menu item 3, so zone 4 is item 7.
  SetMenuItemText(kZoneMenuId, static_cast<int16_t>(index + kFirstZoneItem), BoundedField(zone.name));
}
