// EditedZoneRecord, SetZoneFromSelection and ResyncZoneRegion.
#include "ui/sample/SampleSelectionZones.h"

#include <atomic>

#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/samples/SampleEditorState.h"
#include "data/setup/SetupChanged.h"
#include "ui/editors/ZonePaneDrawing.h"
#include "ui/sample/SampleEditorPanes.h"
#include "ui/sample/SampleWaveform.h"
#include "ui/sample/SampleZoneVoices.h"

namespace {

// Gives the edited zone a region, either the selection's or its own again. Both commands find the
// zone through EditedZoneRecord and do nothing when it returns null. They then share
// GiveEditedZone, which sets the region, redraws the waveform and marks the Setup changed.
constexpr int16_t kZoneStartPane = 26;
constexpr int16_t kZoneLengthPane = 28;

void GiveEditedZone(ZoneRecord& zone, int64_t start, int64_t length) {
  GiveZoneRegion(zone, start, length, ZoneVoices::kJumpToStart);
  OnSampleEditorPort(DrawSampleWaveform);
  gSetupChanged = 1;
  // Put back after the two invalidations, so the caller goes on drawing in its own port.
  const WindowRef previous = GetPort();
  InvalidateZonePane(kZoneStartPane);
  InvalidateZonePane(kZoneLengthPane);
  SetPort(previous);
}

}  // namespace

ZoneRecord* EditedZoneRecord() {
  // Loaded once, so the bounds tests and the lookup use the same number.
  const int32_t n = gZoneToEdit.load(std::memory_order_acquire);
  return n >= 0 && n < gZoneCount && n < kMaxZones ? gZones[n] : nullptr;
}

void SetZoneFromSelection() {
  const SampleSelection& sel = gSampleSelection;
  ZoneRecord* zone = EditedZoneRecord();
  if (sel.exists == 0 || zone == nullptr) return;
  GiveEditedZone(*zone, sel.startFrame, sel.lengthFrames);
}

void ResyncZoneRegion() {
  ZoneRecord* zone = EditedZoneRecord();
  if (zone == nullptr) return;
  GiveEditedZone(*zone, zone->play.start, zone->play.length);
}
