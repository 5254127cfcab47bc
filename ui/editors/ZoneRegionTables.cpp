// The Table panes of the region: start (27), length (29; a DynL zone's range Table) and range
// (31), through the shared table pop-ups, which write the reference in their own hold.
#include "app/windows/WindowRegistry.h"
#include "data/records/ZoneRecord.h"
#include "engine/voices/ZoneLiveEdit.h"
#include "ui/editors/TablePopups.h"
#include "ui/editors/ZonePaneDrawing.h"
#include "ui/editors/ZoneRegionFields.h"
#include "ui/editors/ZoneShiftDisplay.h"
#include "ui/editors/ZoneUndo.h"

namespace {

constexpr WindowNumber kWindow = kZoneEditorWindow;


// A Rec. zone's length Table: "Dynamic" marks the zone's length dynamic; any other choice
// clears the mark and brings the normal values back at once.
void ChooseRecLengthTable(ZoneRecord& zone, int16_t pane) {
  ChooseTableOrDynamic(kWindow, pane, &zone.play.lengthCurve, &zone.lengthTable);
  const int32_t dynamic = zone.lengthTable == kDynamicTable ? -1 : 0;
  WriteZoneLive(zone, ZoneLiveEdit::None, [dynamic](ZoneRecord& z) { z.play.dynamicLength = dynamic; });
  if (dynamic == -1) return;
  DrawZoneRegionValues(zone, false);
  gAlternateZoneValuesShown = 1;
  ShowNormalZoneValues();
}

}  // namespace

void ChooseZoneStartTable(int16_t pane) {
  if (ZoneRecord* zone = BeginZoneEdit())
    ChooseTableOrIgnore(kWindow, pane, &zone->play.relativeStartCurve, &zone->relativeStartTable);
}

void ChooseZoneLengthTable(int16_t pane) {
  ZoneRecord* zone = BeginZoneEdit();
  if (zone == nullptr) return;
  if (zone->play.type == kZoneDynL)
    return ChooseTableOrIgnore(kWindow, pane, &zone->play.absoluteStartCurve, &zone->absoluteStartTable);
  if (zone->play.type == kZoneRec) return ChooseRecLengthTable(*zone, pane);
  ChooseTableOrIgnore(kWindow, pane, &zone->play.lengthCurve, &zone->lengthTable);
}

void ChooseZoneRangeTable(int16_t pane) {
  if (ZoneRecord* zone = BeginZoneEdit())
    ChooseTableOrIgnore(kWindow, pane, &zone->play.absoluteStartCurve, &zone->absoluteStartTable);
}
