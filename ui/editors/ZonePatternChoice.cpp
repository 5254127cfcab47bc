// The Pattern menu of the shown zone: item 1 makes a new Pattern the zone's, item 2 brings the
// Pattern editor up on the current Pattern, item n + 3 plays Pattern n, which the zone's
// sounding voices take at once.
#include "ui/editors/ZonePatternChoice.h"

#include "app/menus/PopupMenus.h"
#include "app/windows/WindowActions.h"
#include "app/windows/WindowRegistry.h"
#include "data/hooks/DataUiHooks.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/records/ZoneRecord.h"
#include "ui/editors/PatternEditorDraw.h"
#include "ui/editors/ZoneChoiceHandlers.h"
#include "ui/editors/ZoneEditorPanes.h"
#include "ui/editors/ZoneModeBookkeeping.h"
#include "ui/editors/ZonePaneDrawing.h"
#include "ui/editors/ZoneUndo.h"
#include "ui/libraries/PatternLibrary.h"

namespace {

constexpr int16_t kNewItem = 1;
constexpr int16_t kEditItem = 2;
constexpr int16_t kFirstPatternItem = 3;

bool Exists(int32_t number) {
  return number >= 1 && number <= gPatternCount && number <= kMaxPatterns && gPatterns[number - 1] != nullptr;
}

}  // namespace

void TakeZonePattern(ZoneRecord& zone, int16_t pane, int32_t number, bool live) {
  const int32_t old = zone.patternSetting;
  WriteZonePattern(zone, number, live);
  if (Pane* p = PaneOf(kZoneEditorWindow, pane)) p->value = number;
  DrawZonePatternName(pane, number);
  if (old != number && Exists(old) && !IsPatternUsed(old - 1)) MarkPatternRow(old - 1, false);
  MarkPatternRow(number - 1, true);
}

void ChooseZonePattern(int16_t pane) {
  if (ShownZone() == nullptr) return;
  SaveZoneUndo();
  ZoneRecord& zone = *ShownZone();
  const int16_t item = PopUpZoneChoice(kPatternMenuId, static_cast<int16_t>(zone.patternSetting + kFirstPatternItem));
  if (item == kNewItem) {
    // A full library keeps the zone's Pattern unless the current one names a Pattern.
    PatternLibraryNew();
    if (Exists(gCurrentPattern + 1)) TakeZonePattern(zone, pane, gCurrentPattern + 1, false);
    return;
  }
  if (item == kEditItem) {
    if (gWindows[kPatternEditorWindow].window != kNoWindow) RedrawPatternEditor();
    ShowWindowInFront(kPatternEditorWindow);
    return;
  }
  const int32_t number = item - kFirstPatternItem;
  if (!Exists(number)) return;
  TakeZonePattern(zone, pane, number, true);
  ClearElementMenu(gCurrentPattern);
  gCurrentPattern = number - 1;
  FillElementMenu(gCurrentPattern);
  if (gWindows[kPatternEditorWindow].window != kNoWindow) RedrawPatternEditor();
}
