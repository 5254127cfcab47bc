// The link of a Play zone to the zone whose region it plays, and the looks of the region panes.
#include <initializer_list>

#include "app/alerts/Alerts.h"
#include "app/menus/PopupMenus.h"
#include "app/windows/WindowRegistry.h"
#include "data/codecs/MacRoman.h"
#include "data/libraries/Libraries.h"
#include "data/records/ZoneRecord.h"
#include "engine/voices/ZoneLiveEdit.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/drawing/Text.h"
#include "platform/ui/events/MouseTracking.h"
#include "ui/editors/ZoneContents.h"
#include "ui/editors/ZoneEditorPanes.h"
#include "ui/editors/ZonePaneDrawing.h"
#include "ui/editors/ZoneRegionFields.h"
#include "ui/editors/ZoneShiftDisplay.h"
#include "ui/editors/ZoneUndo.h"

namespace {

// Lets a Play zone take its region from another zone chosen in the Zone menu, and shows the region
// panes to match. A zone linked to itself counts as unlinked. Links go one step deep: a target
// must be linked to itself, or the choice falls back to the zone's own index. ChooseLinkedZone
// saves the undo state, runs the menu, writes through WriteLink and then updates the panes.
constexpr int16_t kFirstZoneItem = 3;
constexpr int kLinkRefusedAlert = 107;
constexpr int16_t kFirstRegionPane = 26;
constexpr int16_t kLastRegionPane = 31;

void SetRegionLook(bool linked) {
  for (int16_t pane = kFirstRegionPane; pane <= kLastRegionPane; ++pane) {
    Pane* p = PaneOf(kZoneEditorWindow, pane);
    if (p == nullptr) continue;
    p->state = linked ? kPaneInactive : kPaneNormal;
    // Only the italic bit changes, so a pane's other style bits survive linking and unlinking.
    p->face = static_cast<int16_t>(linked ? (p->face | kItalicFace) : (p->face & ~kItalicFace));
  }
  // These panes become inactive in both looks.
  for (int16_t pane : {78, 79, 81, 82})
    if (Pane* p = PaneOf(kZoneEditorWindow, pane)) p->state = kPaneInactive;
  // Pane states are set even while the window is closed; only the drawing needs it.
  if (gWindows[kZoneEditorWindow].window != kNoWindow) DrawZonePositions();
}

void WriteLink(ZoneRecord& zone, int32_t link) {
  // Link and input pair change in one edit, so that a note-on can't read the new link with the old
  // pair.
  WriteZoneLive(zone, ZoneLiveEdit::None, [link](ZoneRecord& z) {
    z.play.linkedZone = link;
    z.play.inputPair = z.inputSetting;
  });
}

}  // namespace

void ShowLinkedZoneLook() { SetRegionLook(true); }
void ShowUnlinkedZoneLook() { SetRegionLook(false); }

void ChooseLinkedZone(int16_t) {
  ZoneRecord* zone = ShownZone();
  if (zone == nullptr || zone->play.type != kZonePlay) return;
  // Must come before WriteLink, so that the snapshot holds the old link.
  SaveZoneUndo();
  const int32_t own = zone->index;
  const int32_t old = zone->play.linkedZone;
  const Point at = GetGlobalMouse();
  const auto current = static_cast<int16_t>(old + kFirstZoneItem);
  // The check mark is set only while the menu is up, because other code uses the same menu.
  SetItemMark(kZoneMenuId, current, kCheckMark);
  const int32_t choice = PopUpMenuSelect(kZoneMenuId, at.v, at.h, current);
  SetItemMark(kZoneMenuId, current, kNoMark);
  // The high word is the menu number and the low word the item; a dismissed menu fails this test.
  if (choice >> 16 != kZoneMenuId) return;
  // Items 1 and 2 give -2 and -1, which the next test turns away.
  const int32_t chosen = (choice & 0xFFFF) - kFirstZoneItem;
  if (chosen == old || chosen < 0 || chosen >= gZoneCount || gZones[chosen] == nullptr) return;
  // If zone 2 picks zone 5 and zone 5 is linked to zone 7, the choice is refused and zone 2 ends
  // up unlinked. Picking itself is accepted, which is how a link is removed.
  const bool refused = chosen != own && gZones[chosen]->play.linkedZone != chosen;
  if (refused) NoteAlertByCode(kLinkRefusedAlert);
  const int32_t link = refused ? own : chosen;
  WriteLink(*zone, link);
  if (Pane* p = PaneOf(kZoneEditorWindow, kInputOrLinkPane)) p->value = chosen + 1;
  if (link == own) {
    DrawZoneText(kInputOrLinkPane, "None");
    ShowUnlinkedZoneLook();
  } else {
    DrawZoneText(kInputOrLinkPane, BoundedField(gZones[link]->name));
    ShowLinkedZoneLook();
  }
  gAlternateZoneValuesShown = 1;
  DrawZonePositions();
}
