// StepZoneStartBack, StepZoneStartForward, StepZoneLengthUp and StepZoneLengthDown.
#include "ui/sample/SampleZoneSteps.h"

#include <algorithm>

#include "data/records/ZoneUnits.h"
#include "data/samples/SampleBufferSize.h"
#include "data/samples/SampleEditorState.h"
#include "data/setup/SetupChanged.h"
#include "app/windows/WindowRegistry.h"
#include "platform/ui/drawing/Ports.h"
#include "ui/editors/ZonePaneDrawing.h"
#include "ui/sample/BufferOverview.h"
#include "ui/sample/SampleEditorPanes.h"
#include "ui/sample/SampleSelectionZones.h"
#include "ui/sample/SampleWaveform.h"
#include "ui/sample/SampleZoneVoices.h"

namespace {

// Steps a zone's start or length by whole position units. Each entry point picks the zone, bounds
// the new unit count and passes it through MoveStart or SetLength to Step, which writes the
// region, updates the selection and redraws. The part of a position below one unit is added back
// each time, so stepping does not round it away.
constexpr int32_t kUnit = gPositionUnit;
constexpr int16_t kZoneStartPane = 26;
constexpr int16_t kZoneLengthPane = 28;

// Null when there is neither a selection nor an edited zone, so each caller checks before using
// it.
ZoneRecord* SteppedZone() { return gSampleSelection.exists != 0 ? &gSampleEditorZone : EditedZoneRecord(); }

// The zone's new region, then what follows every step.
void Step(ZoneRecord& zone, int64_t start, int64_t length) {
  GiveZoneRegion(zone, start, length, ZoneVoices::kTakeFields);
  gSetupChanged = 1;
  SampleSelection& sel = gSampleSelection;
  if (sel.exists != 0) {
    // Read back from the zone, not from the arguments, because GiveZoneRegion may have moved the
    // region to fit the buffer.
    sel.startFrame = zone.play.absoluteStart;
    sel.lengthFrames = zone.play.end - zone.play.absoluteStart;
  }
  const WindowRef previous = GetPort();
  if (const WindowRef status = gWindows[kStatusWindow].window; status != kNoWindow) {
    SetPort(status);
    DrawZoneRegionOnOverview();
  }
  // With a selection the audition zone was stepped, so the edited zone's panes have nothing new to
  // show.
  if (sel.exists == 0) {
    InvalidateZonePane(kZoneStartPane);
    InvalidateZonePane(kZoneLengthPane);
  }
  SetPort(previous);
  OnSampleEditorPort(DrawSampleWaveform);
}

// The start moved to `units` whole units plus its remainder, the end kept.
void MoveStart(ZoneRecord& zone, int64_t units) {
  // With a remainder of 100, 3 units give 3 * 1024 + 100 = 3172; an end at 10000 then leaves a
  // length of 6828.
  const int64_t start = zone.startRemainder + units * kUnit;
  Step(zone, start, int64_t{zone.play.end} - start);
}

// The length set to `units` whole units plus its remainder, the start kept.
void SetLength(ZoneRecord& zone, int64_t units) { Step(zone, zone.play.absoluteStart, zone.lengthRemainder + units * kUnit); }

}  // namespace

void StepZoneStartBack() {
  ZoneRecord* zone = SteppedZone();
  if (zone == nullptr) return;
  // In the first unit the count stays 0, so the start falls back to its remainder at the lowest.
  MoveStart(*zone, std::max<int64_t>(zone->play.absoluteStart / kUnit - 1, 0));
}

void StepZoneStartForward() {
  ZoneRecord* zone = SteppedZone();
  if (zone == nullptr || zone->lengthUnits < 2) return;
  // A buffer of 10 units and a zone of 4 allow start unit 6 at most. The inner max below keeps a
  // negative limit from giving a negative start.
  const int64_t most = gSampleFrames / kUnit - zone->lengthUnits;
  MoveStart(*zone, std::min<int64_t>(zone->play.absoluteStart / kUnit + 1, std::max<int64_t>(most, 0)));
}

void StepZoneLengthUp() {
  ZoneRecord* zone = SteppedZone();
  if (zone == nullptr) return;
  // Whole units left after the start: 10 in the buffer and a start in unit 7 allow 3.
  const int64_t most = gSampleFrames / kUnit - zone->startUnits;
  SetLength(*zone, std::min<int64_t>(zone->play.length / kUnit + 1, std::max<int64_t>(most, 0)));
}

void StepZoneLengthDown() {
  ZoneRecord* zone = SteppedZone();
  if (zone == nullptr) return;
  const int32_t units = zone->play.length / kUnit;
  if (units < 2) return;
  SetLength(*zone, units - 1);
}
