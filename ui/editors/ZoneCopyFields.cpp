// The Copy fields. The copy job reads them at note-on on the audio thread, so each edit is
// worked out aside and written in one short hold of gEngineLock.
#include "ui/editors/ZoneCopyFields.h"

#include "app/windows/WindowRegistry.h"
#include "data/records/ZoneRecord.h"
#include "data/records/ZoneUnits.h"
#include "engine/voices/ZoneLiveEdit.h"
#include "ui/editors/PositionDisplay.h"
#include "ui/editors/ZoneCopyLimits.h"
#include "ui/editors/ZoneEditorPanes.h"
#include "ui/editors/ZonePaneDrawing.h"
#include "ui/editors/ZoneRegionFields.h"
#include "ui/editors/ZoneShiftDisplay.h"
#include "ui/editors/ZoneUndo.h"

namespace {

// Turns clicks in the Copy panel into new values of the shown zone's copy source, offset and
// length. Both paths begin with BeginZoneEdit, work from the snapshot in gZoneUndo.image, let the
// limits code fit offset and length into the source, and store everything through WriteCopy. The
// redraw comes after the store, so the panes show the fitted values.
constexpr int16_t kCopySourcePane = 60;

// Splits offset and length from frames into units and remainder. The lambda captures by value and
// sets all five fields in one WriteZoneLive call, so source, offset and length change together.
void WriteCopy(ZoneRecord& zone, int32_t source, CopyStretch copy) {
  WriteZoneLive(zone, ZoneLiveEdit::None, [source, copy](ZoneRecord& z) {
    z.copySource = source;
    z.copyOffsetUnits = UnitsOfFrames(copy.offset);
    z.copyOffsetRemainder = RemainderOfFrames(copy.offset);
    z.copyLengthUnits = UnitsOfFrames(copy.length);
    z.copyLengthRemainder = RemainderOfFrames(copy.length);
  });
}

void EditCopy(CopyField field, int16_t pane) {
  ZoneRecord* zone = BeginZoneEdit();
  if (zone == nullptr) return;
  const ZoneRecord& before = gZoneUndo.image;
  // Read once and used for both the limits and the final fit, so the two cannot disagree about the
  // source's size.
  const int32_t source = CopySourceFrames(before);
  const RegionFieldLimits limits =
      CopyFieldFor(field, before, PositionsInUnits(), static_cast<uint16_t>(gClickModifiers), source);
  const int32_t offset = FramesFromUnits(before.copyOffsetUnits, before.copyOffsetRemainder);
  const int32_t length = FramesFromUnits(before.copyLengthUnits, before.copyLengthRemainder);
  const int32_t edited = field == CopyField::Offset
                             ? EditZonePosition(limits, pane, before.copyOffsetUnits, before.copyOffsetRemainder)
                             : EditZonePosition(limits, pane, before.copyLengthUnits, before.copyLengthRemainder);
  // The edited field is also the one that yields: in a source of 1000 frames with length 200, an
  // offset edited to 900 is stored as 800 and the length stays.
  WriteCopy(*zone, before.copySource,
            field == CopyField::Offset ? KeepCopyInSource(edited, length, source, field)
                                       : KeepCopyInSource(offset, edited, source, field));
  // The panes show what was stored: remainders while the kSamples Shift values are up.
  DrawZoneRegionValues(*zone, limits.edit == RegionEdit::Remainder);
}

}  // namespace

void ToggleCopySource(int16_t pane) {
  ZoneRecord* zone = BeginZoneEdit();
  if (zone == nullptr) return;
  ZoneRecord flipped = gZoneUndo.image;
  flipped.copySource = flipped.copySource != 0 ? 0 : 1;
  // Measured on the flipped copy, so the stretch is fitted to the source being switched to, not
  // the one being left.
  const CopyStretch copy = FitCopyToSource(flipped, CopySourceFrames(flipped));
  const int32_t source = flipped.copySource;
  WriteCopy(*zone, source, copy);
  if (Pane* p = PaneOf(kZoneEditorWindow, pane)) p->value = source;
  DrawZoneText(kCopySourcePane, source != 0 ? "Output" : "Process");
  // The fit may have changed offset and length as well, so both panes need redrawing.
  InvalidateZonePane(kCopyOffsetPane);
  InvalidateZonePane(kCopyLengthPane);
}

void EditCopyOffset(int16_t pane) { EditCopy(CopyField::Offset, pane); }

void EditCopyLength(int16_t pane) { EditCopy(CopyField::Length, pane); }
