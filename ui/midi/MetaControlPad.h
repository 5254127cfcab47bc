// Meta Control's XY pad: the blends by mouse and by remote X/Y, and the marker drawn in XOR
// where the blend stands. Main thread.
#pragma once

#include <cstdint>

#include "platform/ui/UiTypes.h"

// The marker's stored offset from the pad's top-left (x < 0: none), its last centre and the
// last point the pad's tracking saw. Start-up state: none, (-1, -1), (-1, -1).
struct PadMarker {
  float offsetX = -1;
  float offsetY = -1;
  Point centre{-1, -1};
  Point lastMouse{-1, -1};
};
extern PadMarker gPadMarker;

// The current Snap Set blended for a point of the pad (window coordinates).
void InterpolateSnapSetByMouse(Point mouse);
// The current Snap Set blended for remote X/Y (each held to 0..127), and the marker moved there.
void InterpolateSnapSetByMidi(uint8_t x, uint8_t y);

// Pane 1: until the button is released, every new point inside the pad blends and moves the
// marker's offset there; a point outside clears it. The marker follows the pointer.
void TrackMetaControlPad(int16_t pane);
// The marker erased where it was and painted centred on `mouse`, its edges held in the pad.
void MovePadMarker(Point mouse);
// The marker erased and painted at remote X/Y (0..127) across the pad; the offset stored.
void DrawPadMarker(uint8_t x, uint8_t y);
// After an update: the marker painted at the stored offset.
void RedrawPadMarker();
