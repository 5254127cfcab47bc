// The Sample Editor's own state beside its state record, and its pane rectangles.
#include "ui/sample/SampleEditorPanes.h"

#include "platform/ui/drawing/Regions.h"

// Holds the editor's shared globals and maps pane numbers to rectangles; a missing pane or area
// reads as an empty rectangle and ignores a write.
RGBColor gSampleSelectionColour = kSampleYellow;
int32_t gSampleSelectionTracking = 0;
int32_t gSilenceThreshold = 3;
int32_t gNormaliseLevel = 100;
int32_t gClipLevel = 100;
int32_t gSampleMeterLevels[2] = {};
uint32_t gSampleNextBlink = 0;
int32_t gSampleSeenZoneStart = 0;
int32_t gSampleSeenZoneEnd = 0;

// Converts a copy, so gClickPoint keeps its global coordinates.
Point SampleEditorPressPoint() {
  Point press = gClickPoint;
  GlobalToLocal(&press);
  return press;
}

Rect SampleEditorPaneRect(int16_t pane) {
  const Pane* p = PaneOf(kSampleEditorWindow, pane);
  if (p == nullptr || p->area == nullptr) return Rect{};
  // For the play pane this is the box round the triangle, not its shape.
  return GetRegionBounds(p->area);
}

void SetSampleEditorPaneRect(int16_t pane, const Rect& r) {
  Pane* p = PaneOf(kSampleEditorWindow, pane);
  if (p == nullptr || p->area == nullptr) return;
  RectRgn(p->area, r);
}
