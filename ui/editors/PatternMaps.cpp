// The controller-map panes: each edit works on a copy of the map and publishes it whole.
#include "ui/editors/PatternMaps.h"

#include "app/fields/NumberFields.h"
#include "app/menus/PopupMenus.h"
#include "app/windows/WindowRegistry.h"
#include "data/records/PatternDefaults.h"
#include "data/setup/Preferences.h"
#include "engine/voices/PatternChainSwap.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/events/Events.h"
#include "ui/editors/PatternChainEdits.h"
#include "ui/editors/PatternEditorDraw.h"
#include "ui/editors/PatternEditorPanes.h"
#include "ui/editors/PatternFieldValues.h"
#include "ui/editors/PatternUndo.h"

namespace {

constexpr WindowNumber kWindow = kPatternEditorWindow;

bool InSamples() { return gPreferences.showLengthInKSamples != 0; }

// Aims a working copy at its element number (1 when it names no element) and its type's
// field in the shown Pattern.
void Aim(PatternRecord& pattern, PatternControllerMap& map) {
  PatternElement* chain[kMaxPatternElements];
  int count = 0;
  // The second bound keeps the local array from overflowing whatever elementCount says, and count
  // ends as the number of elements gathered.
  for (; count < pattern.elementCount && count < kMaxPatternElements; ++count)
    chain[count] = ElementAtPlace(pattern, count);
  // Done before aiming, so the number handed on has an element in the chain: 5 in a chain of three
  // becomes 1.
  if (map.targetElementNumber < 1 || map.targetElementNumber > count) map.targetElementNumber = 1;
  AimControllerMap(map, chain, count);
}

// Low or high of the map of `pane` edited in its unit, then the table rebuilt and published.
void EditLimit(int16_t pane, int32_t PatternControllerMap::*limit) {
  PatternRecord* pattern = ShownPattern();
  const int k = MapOfPane(pane);
  Pane* p = PaneOf(kWindow, pane);
  if (!pattern || k < 0 || !p) return;
  // Taken before the pane is edited, so that the snapshot holds the old limit.
  SavePatternUndo();
  PatternControllerMap map = pattern->controllerMaps[k];
  int32_t min = 0, max = 0;
  MapTypeRange(map.parameter, InSamples(), &min, &max);
  if (MapShowsMillis(map.parameter, InSamples())) {
    // The milliseconds live in a local because the map itself stores frames; the limits are
    // converted too, so type 2 is edited from 1 to 22675 ms. Shift raises the step from 1 to 100.
    int32_t ms = ShownFrames(map.*limit, false);
    const int32_t step = (gClickModifiers & kShiftKey) != 0 ? 100 : 1;
    EditMilliPane(kWindow, pane, ShownFrames(min, false), ShownFrames(max, false), step, &ms);
    p->value = ms;
    // The smallest milliseconds may stand for fewer frames than the type allows.
    const int32_t frames = StoredFrames(ms, false);
    // For type 2, 1 ms converts to 44 frames and is raised to the minimum of 45, which still shows
    // as 1 ms.
    map.*limit = frames < min ? min : frames > max ? max : frames;
  } else {
    // EditIntPane works on the pane's own value, so the limit is put there first and read back
    // afterwards.
    p->value = map.*limit;
    EditIntPane(kWindow, pane, min, max, 1);
    map.*limit = p->value;
  }
  // The table is derived from low and high and would keep the old curve if it were published
  // without this.
  BuildMapTable(map);
  PublishControllerMap(*pattern, k, map);
}

}  // namespace

int16_t PatternPanePopUp(int16_t pane, int16_t menuId, int16_t item) {
  SavePatternUndo();
  if (!PaneOf(kWindow, pane)) return 0;
  // The result carries the menu's id in its high word and the item in its low word. Without a
  // choice the high word is not menuId, and 0 is returned.
  const int32_t chosen = PopUpMenuSelect(menuId, gClickPoint.v, gClickPoint.h, item);
  return (chosen >> 16) == menuId ? static_cast<int16_t>(chosen & 0xFFFF) : 0;
}

void SetControllerMapRange(PatternControllerMap& map, int k) {
  // Must come first: the panes below take the corrected limits and element number from the map.
  ApplyMapRange(map, InSamples());
  const bool millis = MapShowsMillis(map.parameter, InSamples());
  PaneOf(kWindow, MapPane(k, kMapElementField))->value = map.targetElementNumber;
  // ShownFrames gets !millis as its inSamples argument, so percentages and other plain numbers
  // pass through unchanged and only frame values are converted.
  PaneOf(kWindow, MapPane(k, kMapLowField))->value = ShownFrames(map.low, !millis);
  PaneOf(kWindow, MapPane(k, kMapHighField))->value = ShownFrames(map.high, !millis);
  DrawIntPane(kWindow, MapPane(k, kMapElementField));
  for (MapField f : {kMapLowField, kMapHighField}) {
    if (millis) DrawMilliPane(kWindow, MapPane(k, f));
    else DrawIntPane(kWindow, MapPane(k, f));
  }
}

void ChooseControllerMapTarget(int16_t pane) {
  PatternRecord* pattern = ShownPattern();
  const int k = MapOfPane(pane);
  if (!pattern || k < 0 || !PaneOf(kWindow, pane)) return;
  const int32_t type = pattern->controllerMaps[k].parameter;
  // "None" is item 1; the types 1..7 follow the divider at item 2.
  const int16_t item = PatternPanePopUp(pane, kPatternControlMenuId, static_cast<int16_t>(type >= 1 && type <= 7 ? type + 2 : 1));
  if (item < 1 || item == 2) return;
  const int32_t chosen = item == 1 ? 0 : item - 2;
  // Choosing the present type again leaves the map and its limits as they are, though the pop-up
  // has already taken an undo snapshot.
  if (chosen == type) return;
  PatternControllerMap map = pattern->controllerMaps[k];
  map.parameter = chosen;
  // Aiming comes before the range is set, because SetControllerMapRange shows the element number
  // in its pane and Aim may just have replaced it by 1.
  Aim(*pattern, map);
  SetControllerMapRange(map, k);
  PublishControllerMap(*pattern, k, map);
  // Drawn from the record, not the working copy, so the panes show what was published.
  DrawControllerMap(k, pattern->controllerMaps[k]);
}

void EditControllerMapElement(int16_t pane) {
  PatternRecord* pattern = ShownPattern();
  const int k = MapOfPane(pane);
  Pane* p = PaneOf(kWindow, pane);
  if (!pattern || k < 0 || !p) return;
  SavePatternUndo();
  PatternControllerMap map = pattern->controllerMaps[k];
  p->value = map.targetElementNumber;
  EditIntPane(kWindow, pane, 1, pattern->elementCount, 1);
  map.targetElementNumber = p->value;
  // Another element means another target field, so the map is aimed again. Type and limits stay
  // the same, so the table needs no rebuilding.
  Aim(*pattern, map);
  PublishControllerMap(*pattern, k, map);
  DrawControllerMap(k, pattern->controllerMaps[k]);
}

void EditControllerMapLow(int16_t pane) { EditLimit(pane, &PatternControllerMap::low); }
void EditControllerMapHigh(int16_t pane) { EditLimit(pane, &PatternControllerMap::high); }
