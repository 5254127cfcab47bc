// The Status range on the window: the geometry of the view and the strip, the range's marker
// on the strip, and taking the range from the buffer's size or from the current Preset.
#pragma once

#include <cstdint>

#include "platform/ui/UiTypes.h"

struct StatusGeometry {
  Rect view;
  int16_t viewWidth;
  int16_t viewHeight;
  int16_t viewLeft;
  int16_t viewBottom;  // the bottom line, bottom - 1
  Rect strip;
  int16_t stripWidth;
  int16_t stripHeight;
  int16_t stripLeft;
  int16_t stripBottom;
};

// Main thread, every global and function below.
extern StatusGeometry gStatusGeometry;
// The range's first and last-plus-one column on the strip, window coordinates.
extern int16_t gStatusRangeMarker[2];

// After every allocation of the audio memory: the geometry from the cached pane rectangles,
// the whole buffer as range, the marker over the whole strip and the view's scale; the views
// are redrawn on the next refresh.
void ComputeStatusGeometry();
// The marker and the view's start and scale from gStatusRangeStart and gStatusRangeLength,
// which the caller has brought inside the buffer. Draws nothing.
void ShowStatusRangeMarker();
// The current Preset's sample region as the Status range: a length of 0 means the whole buffer;
// any other region is brought inside the buffer. Draws nothing; the caller's refresh does.
void ShowPresetRegionOnStatus();
// The view's integer frames per column for a range length, at least 1.
float ViewFramesPerPixel(int32_t length);
