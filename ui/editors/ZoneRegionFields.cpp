// The start, length and range fields. Each edit is worked out aside, kept inside the Sample
// Buffer, and written with the walk of the zone's sounding voices in one hold of gEngineLock.
#include "ui/editors/ZoneRegionFields.h"

#include "app/fields/NumberFields.h"
#include "app/windows/WindowRegistry.h"
#include "data/records/ZoneRegion.h"
#include "data/records/ZoneUnits.h"
#include "data/samples/SampleBufferFlags.h"
#include "data/samples/SampleBufferSize.h"
#include "engine/voices/ZoneLiveEdit.h"
#include "ui/editors/PositionDisplay.h"
#include "ui/editors/ZonePaneDrawing.h"
#include "ui/editors/ZoneRegionLimits.h"
#include "ui/editors/ZoneShiftDisplay.h"
#include "ui/editors/ZoneUndo.h"
#include "ui/sample/StatusLines.h"

namespace {

// Carries an edit of a zone's start, length or range from the click to the stored frames. A
// handler calls BeginZoneEdit, reads the old values from gZoneUndo.image, gets limits for the
// field, obtains new frames from EditZonePosition or the play position, writes them through
// WriteZoneLive and redraws with Finish. BeginZoneEdit has to come first, since the later steps
// work from the image.
constexpr WindowNumber kWindow = kZoneEditorWindow;


// Modifiers, display unit and buffer length are read once here, so mode and limits stay the same
// for the whole edit.
RegionFieldLimits LimitsFor(RegionField field, const ZoneRecord& zone) {
  return RegionFieldFor(field, zone, PositionsInUnits(), static_cast<uint16_t>(gClickModifiers), gSampleFrames);
}

// The panes show what was stored: remainders while the kSamples Shift values are up.
void Finish(const ZoneRecord& zone, const RegionFieldLimits& limits) {
  DrawZoneRegionValues(zone, limits.edit == RegionEdit::Remainder);
  gRedrawBufferOverview.store(1, std::memory_order_release);
  gRedrawSampleEditor.store(1, std::memory_order_release);
}

// The region is fitted before WriteZoneLive is called and captured by value, so the callback only
// stores finished numbers and the hold stays short.
void WriteRegion(ZoneRecord& zone, ZoneLiveEdit what, int64_t start, int64_t length) {
  const ZoneRegionFrames region = KeepRegionInBuffer(start, length, gSampleFrames);
  WriteZoneLive(zone, what, [region](ZoneRecord& z) { WriteZoneRegion(z, region); });
}

}  // namespace

int32_t EditZonePosition(const RegionFieldLimits& limits, int16_t pane, int32_t units, int32_t remainder) {
  Pane* p = PaneOf(kWindow, pane);
  // Without a pane no field can run, and the position comes back unchanged in frames.
  if (p == nullptr) return FramesFromUnits(units, remainder);
  if (limits.edit == RegionEdit::Milliseconds) {
    int32_t ms = MillisecondsOfFrames(FramesFromUnits(units, remainder));
    EditMilliPane(kWindow, pane, limits.min, limits.max, limits.step, &ms);
    // The field works on the local variable, so its result is copied back to keep the pane's value
    // in step with what is returned.
    p->value = ms;
    return RegionFramesOf(limits.edit, ms, units, remainder);
  }
  // One part is edited and the other carried over: from 3 units and remainder 10, changing the
  // units to 5 gives 5 units and still remainder 10.
  p->value = limits.edit == RegionEdit::Remainder ? remainder : units;
  EditIntPane(kWindow, pane, limits.min, limits.max, limits.step);
  return RegionFramesOf(limits.edit, p->value, units, remainder);
}

void EditZoneStart(int16_t pane) {
  ZoneRecord* zone = BeginZoneEdit();
  if (zone == nullptr) return;
  // This is a reference into the undo image, not a copy, so no further snapshot may be taken
  // before Finish.
  const ZoneRecord& before = gZoneUndo.image;
  const RegionFieldLimits limits = LimitsFor(RegionField::Start, before);
  // In play position mode no field is run; the click itself sets the start.
  const int32_t start = limits.edit == RegionEdit::PlayPosition
                            ? StartAtPlayPosition(gCurrentPlayPosition)
                            : EditZonePosition(limits, pane, before.startUnits, before.startRemainder);
  WriteRegion(*zone, ZoneLiveEdit::Start, start, before.play.baseLength);
  Finish(*zone, limits);
}

void EditZoneLength(int16_t pane) {
  const ZoneRecord* shown = ShownZone();
  if (shown == nullptr) return;
  // Passed on before BeginZoneEdit, because EditZoneRange begins its own edit and one click should
  // take one snapshot.
  if (shown->play.type == kZoneDynL) return EditZoneRange(pane);
  ZoneRecord* zone = BeginZoneEdit();
  const ZoneRecord& before = gZoneUndo.image;
  const RegionFieldLimits limits = LimitsFor(RegionField::Length, before);
  const int32_t length = limits.edit == RegionEdit::PlayPosition
                             ? LengthToPlayPosition(before, gCurrentPlayPosition)
                             : EditZonePosition(limits, pane, before.lengthUnits, before.lengthRemainder);
  // The old start goes along with the new length because the two are fitted into the buffer as a
  // pair.
  WriteRegion(*zone, ZoneLiveEdit::Length, before.play.absoluteStart, length);
  Finish(*zone, limits);
}

void EditZoneRange(int16_t pane) {
  ZoneRecord* zone = BeginZoneEdit();
  if (zone == nullptr) return;
  const ZoneRecord& before = gZoneUndo.image;
  const RegionFieldLimits limits = LimitsFor(RegionField::Range, before);
  const int32_t range = EditZonePosition(limits, pane, before.rangeUnits, before.rangeRemainder);
  // The range is a single value, so it skips the start and length fitting and hands the buffer
  // length to WriteZoneRange instead.
  WriteZoneLive(*zone, ZoneLiveEdit::None, [range](ZoneRecord& z) { WriteZoneRange(z, range, gSampleFrames); });
  Finish(*zone, limits);
}
