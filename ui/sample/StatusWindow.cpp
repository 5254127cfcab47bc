// RefreshStatusWindow and DrawStatusWindow.
#include "ui/sample/StatusWindow.h"

#include <atomic>

#include "app/windows/WindowRegistry.h"
#include "data/hooks/StatusLine.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/records/ZoneRecord.h"
#include "data/samples/SampleBufferFlags.h"
#include "engine/control/SaturateRequest.h"
#include "midi/queues/MidiMonitor.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/drawing/Ports.h"
#include "ui/editors/ZoneShiftDisplay.h"
#include "ui/sample/BufferOverview.h"
#include "ui/sample/MidiMonitorLine.h"
#include "ui/sample/StatusDisplays.h"
#include "ui/sample/SampleProcessing.h"
#include "ui/sample/StatusLines.h"
#include "ui/sample/StatusPanes.h"
#include "ui/sample/StatusRange.h"

namespace {

// The region of a zone as the overview last drew it.
struct ZoneRegion {
  // Zone number outside the library, an empty slot and a zone at 0..0 all compare equal to this
  // default.
  int32_t start = 0;
  int32_t end = 0;
  bool dynamicRec = false;
  // Leaves dynamicRec out, so a change of that flag alone does not cause the region to be drawn
  // again.
  bool operator==(const ZoneRegion& o) const { return start == o.start && end == o.end; }
};
ZoneRegion gDrawnRegion;

// Reads start, end and the flag under one hold of the engine lock, so the three belong to the same
// moment. A bad index or a null record gives the default region.
ZoneRegion RegionOf(int32_t zone) {
  ZoneRegion r;
  if (zone < 0 || zone >= gZoneCount) return r;
  const EngineLockHold hold;
  const ZoneRecord* z = gZones[zone];
  if (z == nullptr) return r;
  r.start = z->play.start;
  r.end = z->play.end;
  r.dynamicRec = z->play.type == kZoneRec && z->play.dynamicLength == -1;
  return r;
}

// Runs `draw` with the Status window as the port; nothing while it does not exist.
template <typename Draw>
void OnStatusPort(Draw draw) {
  // The previous port is put back after the drawing, so a refresh does not redirect what the
  // caller draws next.
  const WindowRef window = gWindows[kStatusWindow].window;
  if (window == kNoWindow) return;
  const WindowRef previous = GetPort();
  SetPort(window);
  draw();
  SetPort(previous);
}

void RefreshBufferViews() {
  if (gRedrawBufferOverview.load(std::memory_order_acquire) != 0) {
    DrawBufferOverview();
    DrawBufferStrip();
    // Records the region of gZoneToEdit, while the comparison further down uses gShownZone. Where
    // those two regions differ, the next refresh without the flag draws the shown one.
    gDrawnRegion = RegionOf(gZoneToEdit.load(std::memory_order_acquire));
    if (RegionOf(gShownZone).dynamicRec) {
      gAlternateZoneValuesShown = 1;
      ShowNormalZoneValues();
    }
    return;
  }
  const ZoneRegion shown = RegionOf(gShownZone);
  if (shown == gDrawnRegion) return;
  gDrawnRegion = shown;
  DrawZoneRegionOnOverview();
}

}  // namespace

void RefreshStatusWindow() {
  OnStatusPort([] {
    DrawStatusMeters(gStatusRects.meters);
    // The monitor counts as caught up when the read index is exactly four behind the other: 8
    // against 12 draws nothing, 7 against 12 shows the last message.
    if (gMidiMonitorReadIndex.load(std::memory_order_acquire) != gMidiMonitorIndex.load(std::memory_order_acquire) - 4)
      ShowLastMidiMessage();
    DrawPedalLamps();
    DrawVoiceCounts();
    DrawStatusLineInPort();
    DrawCpuLoad();
    DrawProgressBar();
    // The exchange reads and clears the request in one step, so one request runs once, and one
    // that arrives just afterwards stays for the next refresh.
    if (gSaturateRequest.exchange(0, std::memory_order_acq_rel) != 0) SaturateShownZone();
    RefreshBufferViews();
  });
}

void DrawStatusWindow(RgnHandle) {
  ForcePedalLamps();
  DrawZoneRegionOnOverview();
  RedrawBufferStrip();
  RedrawMidiMonitorLine();
  DrawStatusCounters();
  gStatusLevel = gStatusLevelShown;
  DrawPedalLamps();
  DrawProgressBar();
}

// The region call runs even without a Status window; only the lamp depends on OnStatusPort finding
// one.
void ShowPlayedPresetOnStatus() {
  ShowPresetRegionOnStatus();
  OnStatusPort([] { DrawRecordLamp(); });
}

void DrawStatusLineInWindow() { OnStatusPort([] { DrawStatusLineInPort(); }); }
