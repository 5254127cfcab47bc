// Drawing the shown Pattern into the Pattern editor's panes.
#include "ui/editors/PatternEditorDraw.h"

#include <string>

#include "app/fields/ChoiceFields.h"
#include "app/fields/NumberFields.h"
#include "app/menus/PopupMenus.h"
#include "app/windows/Panes.h"
#include "data/codecs/MacRoman.h"
#include "data/libraries/EditorSelection.h"
#include "data/setup/Preferences.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/drawing/Ports.h"
#include "ui/editors/PatternEditorPanes.h"
#include "ui/editors/PatternFieldValues.h"
#include "ui/libraries/PatternLibrary.h"

namespace {

// Shows the current Pattern by storing a value in each pane and then drawing the pane from it.
// RedrawPatternEditor shows the Pattern's number and goes on to UpdatePatternEditorFields, which
// fills or clears all ten rows before it draws them. DrawControllerMap stores and draws in one go.
// The length preference is read both when a value is stored and when it is drawn, so the two steps
// must run under the same setting.
constexpr WindowNumber kWindow = kPatternEditorWindow;

bool InSamples() { return gPreferences.showLengthInKSamples != 0; }

void SetValue(int16_t pane, int32_t value) {
  // A pane that does not exist is passed over.
  if (Pane* p = PaneOf(kWindow, pane)) p->value = value;
}

// Only the format is chosen here; the pane's value must already be in the matching unit.
void DrawFrames(int16_t pane, bool millis) {
  if (millis) DrawMilliPane(kWindow, pane);
  else DrawIntPane(kWindow, pane);
}

void DrawPatternRow(int row) {
  const bool millis = !InSamples();
  DrawFrames(RowPane(row, kOffsetField), millis);
  DrawFrames(RowPane(row, kLengthField), millis);
  for (RowField f : {kRepeatsField, kPitchField, kAmplitudeField, kPanningField}) DrawIntPane(kWindow, RowPane(row, f));
  DrawChoicePane(kWindow, RowPane(row, kDirectionField));
  DrawChoicePane(kWindow, RowPane(row, kFollowerField));
}

}  // namespace

// Stores values without drawing. It reads the Setting half of each pair, the same half the row's
// edit handlers start from.
void FillPatternRow(int row, const PatternElement& e) {
  const bool inSamples = InSamples();
  SetValue(RowPane(row, kOffsetField), ShownFrames(e.offsetSetting, inSamples));
  SetValue(RowPane(row, kLengthField), ShownFrames(e.lengthSetting, inSamples));
  SetValue(RowPane(row, kRepeatsField), e.repeatsSetting);
  SetValue(RowPane(row, kPitchField), ShownPitch(e.pitchSetting));
  SetValue(RowPane(row, kAmplitudeField), ShownAmplitude(e.amplitudeSetting));
  SetValue(RowPane(row, kPanningField), ShownPanning(e.panSetting));
  SetValue(RowPane(row, kDirectionField), e.directionSetting);
  SetValue(RowPane(row, kFollowerField), e.followerNumber);
}

void ClearPatternRow(int row) {
  // 0 is also the "--" entry of the follower texts, so a cleared row names no element.
  for (int16_t f = 0; f < kRowFields; ++f) SetValue(RowPane(row, static_cast<RowField>(f)), 0);
}

void DrawControllerMap(int k, const PatternControllerMap& map) {
  // A map without a target is marked in two ways, by a null pointer or by the address of
  // gPatternMapNoTarget, and both show as zeros.
  const bool none = map.target == nullptr || map.target == &gPatternMapNoTarget;
  const bool millis = !none && MapShowsMillis(map.parameter, InSamples());
  SetValue(MapPane(k, kMapTypeField), none ? 0 : map.parameter);
  SetValue(MapPane(k, kMapElementField), none ? 0 : map.targetElementNumber);
  // ShownFrames takes "in samples" as its second argument, hence the negation; FillPatternRow
  // passes the preference directly.
  SetValue(MapPane(k, kMapLowField), none ? 0 : ShownFrames(map.low, !millis));
  SetValue(MapPane(k, kMapHighField), none ? 0 : ShownFrames(map.high, !millis));
  DrawChoicePane(kWindow, MapPane(k, kMapTypeField));
  DrawIntPane(kWindow, MapPane(k, kMapElementField));
  DrawFrames(MapPane(k, kMapLowField), millis);
  DrawFrames(MapPane(k, kMapHighField), millis);
}

void UpdatePatternEditorFields() {
  const PatternRecord* pattern = ShownPattern();
  // Without its panes the editor has nothing to draw into; LayoutPatternEditor allocates them.
  if (!pattern || !PaneOf(kWindow, kPatternNamePane)) return;
  DrawPaneText(kWindow, kPatternNamePane, std::string(BoundedField(pattern->name)).c_str());
  int row = 0;
  // Three limits end the loop: the element marked last, the ten rows and the Pattern's own count.
  for (const PatternElement* e = &pattern->firstElement; e && row < kPatternRows && row < pattern->elementCount;
       e = e->last ? nullptr : e->next)
    FillPatternRow(row++, *e);
  // Continues at the row where the chain ended: with three elements, rows 3 to 9 are cleared,
  // which removes values left by a longer Pattern.
  for (; row < kPatternRows; ++row) ClearPatternRow(row);
  for (int r = 0; r < kPatternRows; ++r) DrawPatternRow(r);
  for (int k = 0; k < kPatternMapCount; ++k) DrawControllerMap(k, pattern->controllerMaps[k]);
}

void RedrawPatternEditor() {
  if (!PaneOf(kWindow, kPatternNumberPane)) return;
  SetValue(kPatternNumberPane, gCurrentPattern + 1);
  DrawIntPane(kWindow, kPatternNumberPane);
  UpdatePatternEditorFields();
}

// The region is ignored and the whole editor drawn.
void DrawPatternEditor(RgnHandle) { RedrawPatternEditor(); }

void UpdatePatternLibraryCell() {
  const PatternRecord* pattern = ShownPattern();
  if (!pattern) return;
  const std::string name(BoundedField(pattern->name));
  // 0xA5 is the bullet in Mac Roman; it marks a used Pattern, and two spaces keep the other names
  // in line.
  SetPatternLibraryRow(gCurrentPattern, (IsPatternUsed(gCurrentPattern) ? "\xa5 " : "  ") + name);
  // Pattern index 0 has menu item 4.
  SetMenuItemText(kPatternMenuId, static_cast<int16_t>(gCurrentPattern + 4), name);
  for (WindowNumber n : {kPatternLibraryWindow, kZoneEditorWindow})
    if (gWindows[n].open != 0 && gWindows[n].window != kNoWindow) InvalWindow(gWindows[n].window);
}
