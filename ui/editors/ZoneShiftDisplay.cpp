// The two displays of the Zone editor's panes, switched by the Shift key.
#include "ui/editors/ZoneShiftDisplay.h"

#include "app/fields/ChoiceFields.h"
#include "app/fields/NumberFields.h"
#include "data/records/ZoneRecord.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Ports.h"
#include "ui/editors/PositionDisplay.h"
#include "ui/editors/ZoneEditorPanes.h"
#include "ui/editors/ZoneEditorTexts.h"
#include "ui/editors/ZonePaneDrawing.h"

// Redraws panes of the shown zone with either their normal values or a second set.
// ShowAlternateZoneValues and ShowNormalZoneValues turn the flag below and hand the new state to
// Show, which draws the position panes first and then the Rec. or Play panes by the zone's type.
// Each acts only when the flag changes, so a repeated call draws nothing. The zone is only read;
// what changes is the panes' own value, face and text.
int32_t gAlternateZoneValuesShown = 0;

namespace {

constexpr int32_t kResonatorMode = 8;

// Both edges move left, so the label starts before the pane's left edge: with shifts 22 and 32 a
// pane from 100 to 140 gives a label from 78 to 108.
void DrawRecLabel(const char* label, int16_t pane, int16_t leftShift, int16_t rightShift) {
  const Rect r = ZonePaneRect(pane);
  DrawZoneLabel(label, MakeRect(r.left - leftShift, r.top, r.right - rightShift, r.bottom));
}

void DrawChoice(int16_t pane, int32_t value) {
  Pane* p = PaneOf(kZoneEditorWindow, pane);
  if (p == nullptr) return;
  // The value is stored even when there is no window; only the drawing needs one.
  p->value = value;
  if (gWindows[kZoneEditorWindow].window != kNoWindow) DrawChoicePane(kZoneEditorWindow, pane);
}

void DrawRemainder(int16_t pane, int32_t remainder) {
  Pane* p = PaneOf(kZoneEditorWindow, pane);
  // The face is chosen before the number is drawn, so that the draw picks it up; a remainder of 0
  // gets the plain units face.
  if (p != nullptr) p->face = remainder != 0 ? kUnitsWithRemainderFace : kUnitsFace;
  DrawZoneInt(pane, remainder);
}

// A position pane of the shown panel; the mode-9 panels have none, and their wave table panes
// share the rectangles of the start and length.
bool Active(int16_t pane) {
  const Pane* p = PaneOf(kZoneEditorWindow, pane);
  return p != nullptr && p->state != kPaneInactive;
}

void DrawPosition(int16_t pane, int32_t units, int32_t remainder, bool alternate) {
  if (!Active(pane)) return;
  if (alternate) DrawRemainder(pane, remainder);
  else DrawPositionPane(kZoneEditorWindow, pane, units, remainder);
}

// The panes every type shares: start and length (a DynL zone's pane 28 holds its range; Copy
// zones also offset and length), and the range of Play and Rec. zones; remainders in the
// kSamples display only.
void DrawPositions(const ZoneRecord& zone, bool alternate) {
  // When positions are not in units neither display redraws these panes, so pressing and releasing
  // Shift leaves them as they were.
  if (PositionsInUnits()) DrawZoneRegionValues(zone, alternate);
}

}  // namespace

void DrawZoneRegionValues(const ZoneRecord& zone, bool alternate) {
  DrawPosition(kStartPane, zone.startUnits, zone.startRemainder, alternate);
  if (zone.play.type == kZoneDynL) DrawPosition(kLengthPane, zone.rangeUnits, zone.rangeRemainder, alternate);
  else DrawPosition(kLengthPane, zone.lengthUnits, zone.lengthRemainder, alternate);
  if (zone.play.type == kZoneCopy) {
    DrawPosition(kCopyOffsetPane, zone.copyOffsetUnits, zone.copyOffsetRemainder, alternate);
    DrawPosition(kCopyLengthPane, zone.copyLengthUnits, zone.copyLengthRemainder, alternate);
  }
  // A DynL zone is left out here because its range was already drawn in the length pane above.
  if (zone.play.type == kZonePlay || zone.play.type == kZoneRec)
    DrawPosition(kRangePane, zone.rangeUnits, zone.rangeRemainder, alternate);
}

namespace {

void DrawRec(const ZoneRecord& zone, bool alternate) {
  // The two branches mirror each other pane by pane. A label changed in one must be drawn again in
  // the other, or "Pan" would stay beside the output level.
  if (alternate) {
    DrawChoice(kInputLevelPane, zone.inputChannelsSetting);
    DrawZoneInt(kOutLevelPane, zone.panSetting);
    DrawRecLabel("Pan", kOutLevelPane, 22, 32);
    DrawZoneInt(kThresholdPane, zone.gateOffSetting);
    DrawRecLabel("TOf", kThresholdPane, 23, 42);
    return;
  }
  DrawZoneInt(kInputLevelPane, zone.inputLevelSetting);
  DrawZoneInt(kOutLevelPane, zone.levelSetting);
  DrawRecLabel("Out", kOutLevelPane, 22, 32);
  DrawZoneInt(kThresholdPane, zone.gateOnSetting);
  DrawRecLabel("TOn", kThresholdPane, 24, 42);
}

void DrawPlay(const ZoneRecord& zone, bool alternate) {
  if (alternate) {
    DrawZoneInt(kTransposePane, zone.fineTune);
    // Velocity has a Table but no number here, so the pane shows a text while pane 40 names the
    // Table.
    DrawZoneText(kLevelPane, "Vel");
    DrawZoneTableName(40, zone.velocityTable, false);
    // Only this mode has a second parameter; in the others the mode parameter pane keeps its value
    // in both displays.
    if (zone.play.playMode == kResonatorMode) {
      DrawModeParameterLabel("Dpt");
      DrawZoneInt(kModeParameterPane, zone.depthSetting);
      DrawZoneTableName(44, zone.resonanceDepthTable, false);
    }
    return;
  }
  // Stored in hundredths of the shown step: 1200 shows as 12. The division cuts toward zero, so
  // -150 shows as -1.
  DrawZoneInt(kTransposePane, zone.transpose / 100);
  DrawZoneInt(kLevelPane, zone.levelSetting);
  DrawZoneTableName(40, zone.levelTable, false);
  if (zone.play.playMode == kResonatorMode) {
    DrawModeParameterLabel("Res");
    DrawZoneInt(kModeParameterPane, zone.resonanceSetting);
    DrawZoneTableName(44, zone.resonanceTable, false);
  }
}

void Show(bool alternate) {
  const ZoneRecord* zone = ShownZone();
  if (zone == nullptr) return;
  DrawPositions(*zone, alternate);
  if (zone->play.type == kZoneRec) DrawRec(*zone, alternate);
  if (zone->play.type == kZonePlay) DrawPlay(*zone, alternate);
}

}  // namespace

void ShowAlternateZoneValues() {
  if (gAlternateZoneValuesShown != 0) return;
  // The flag turns even when no zone is shown; Show then returns without drawing.
  gAlternateZoneValuesShown = 1;
  Show(true);
}

void ShowNormalZoneValues() {
  if (gAlternateZoneValuesShown != 1) return;
  gAlternateZoneValuesShown = 0;
  Show(false);
}
