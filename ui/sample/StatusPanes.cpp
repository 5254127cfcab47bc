// LayoutStatusWindow and the cached pane rectangles.
#include "ui/sample/StatusPanes.h"

#include <cmath>

#include "app/windows/WindowRegistry.h"
#include "data/files/StandardFileReply.h"
#include "midi/queues/MidiMonitor.h"
#include "platform/ui/drawing/Text.h"
#include "ui/sample/MidiMonitorLine.h"
#include "ui/sample/StatusDisplays.h"
#include "ui/sample/StatusLines.h"
#include "ui/sample/StatusPictures.h"

// Builds the Status window's panes at start-up and hands out their rectangles. LayoutStatusWindow
// allocates the panes, resets what the displays remember, gives each pane defaults and then its
// area, and finally has the background drawn from those areas. CacheStatusPaneRects copies some of
// the rectangles into gStatusRects, so it must run after the layout, and again if an area changes.
int16_t gStatusLevelTable[128];
StatusPaneRects gStatusRects;

namespace {

struct PaneArea {
  int16_t pane;
  Rect rect;
  int16_t textSize;
};

// Rectangles are top, left, bottom, right: the load pane spans rows 26 to 36 and columns 59 to 84.
constexpr PaneArea kAreas[] = {
    {kLoadPane, {26, 59, 36, 84}, 9},
    {kViewPane, {60, 15, 100, 598}, 9},
    {kRecordingCountPane, {20, 540, 36, 558}, 14},
    {kPlayingCountPane, {20, 566, 36, 590}, 14},
    {kMidiMonitorPane, {125, 15, 155, 243}, 28},
    {kMetersPane, {119, 284, 157, 411}, 9},
    {kRecordLampPane, {119, 258, 157, 270}, 9},
    {40, {10, 580, 14, 588}, 9},
    {kProgressPane, {170, 430, 195, 597}, 9},
    {kSmallLinePane, {120, 432, 158, 598}, 10},
    {kStripPane, {42, 15, 52, 598}, 9},
    {kLargeLinePane, {174, 15, 198, 415}, 18},
    {kRangeStartPane, {104, 15, 113, 40}, 9},
    {kRangeEndPane, {104, 573, 113, 598}, 9},
};

// The pane pointer is used unchecked, so AllocateWindowPanes must have succeeded before.
void SetArea(int16_t pane, const Rect& r, int16_t textSize) {
  Pane* p = PaneOf(kStatusWindow, pane);
  p->area = NewRgn();
  RectRgn(p->area, r);
  p->textSize = textSize;
}

}  // namespace

bool LayoutStatusWindow() {
  if (!AllocateWindowPanes(kStatusWindow)) return false;
  ResetStatusDisplays();
  ResetStatusReadouts();
  // The defaults come before the areas, because SetArea then overrides the text size; in the other
  // order the sizes 10, 14, 18 and 28 would fall back to 9.
  for (int16_t pane = 0; pane < kStatusPaneCount; ++pane) {
    Pane* p = PaneOf(kStatusWindow, pane);
    p->stride = 4;
    p->textSize = 9;
    p->font = kHelveticaFont;
  }
  for (const PaneArea& a : kAreas) SetArea(a.pane, a.rect, a.textSize);
  // Condensed, so that "%4.3f" of a long buffer fits the readouts' 25 pixels.
  PaneOf(kStatusWindow, kRangeStartPane)->face = kCondenseFace;
  PaneOf(kStatusWindow, kRangeEndPane)->face = kCondenseFace;
  for (int16_t l = 0; l < 16; ++l) {
    // Lamps are 5 pixels wide with 3 between them: layer 15 gets columns 280 to 285 and 487 to
    // 492.
    const int16_t sustainLeft = static_cast<int16_t>(160 + 8 * l);
    const int16_t sostenutoLeft = static_cast<int16_t>(367 + 8 * l);
    SetArea(static_cast<int16_t>(kFirstSustainPane + l), MakeRect(sustainLeft, 18, sustainLeft + 5, 33), 9);
    SetArea(static_cast<int16_t>(kFirstSostenutoPane + l), MakeRect(sostenutoLeft, 18, sostenutoLeft + 5, 33), 9);
  }
  // Entry 0 is 0, entry 9 is 60 (60.37 cut) and entry 126 is 127. Entry 127 comes to about 127.2,
  // and the cut keeps it at 127.
  for (int i = 0; i < 128; ++i) gStatusLevelTable[i] = static_cast<int16_t>(127.0 * (std::log(i + 1.0) / std::log(127.0)));
  gMidiMonitorReadIndex.store(kNoMonitorEntry, std::memory_order_release);
  gSetupFileReply.file.name = "Untitled Setup";
  // Must stay last, as the picture takes its frames from the areas set above; its failure fails
  // the whole layout.
  return RegisterStatusPictures();
}

Rect StatusPaneRect(int16_t pane) {
  const Pane* p = PaneOf(kStatusWindow, pane);
  if (p == nullptr || p->area == nullptr) return Rect{};
  return GetRegionBounds(p->area);
}

bool CacheStatusPaneRects() {
  gStatusRects.meters = StatusPaneRect(kMetersPane);
  gStatusRects.view = StatusPaneRect(kViewPane);
  gStatusRects.strip = StatusPaneRect(kStripPane);
  gStatusRects.smallLine = StatusPaneRect(kSmallLinePane);
  gStatusRects.largeLine = StatusPaneRect(kLargeLinePane);
  gStatusRects.load = StatusPaneRect(kLoadPane);
  return true;
}
