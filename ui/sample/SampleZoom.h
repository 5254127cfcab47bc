// Zooming the Sample Editor's view: one zoom step, the zoom control held down (pane 16) and
// Zoom to Selection (pane 10). Main thread.
#pragma once

#include <cstdint>

// One step of -20..20 percent-halves of the view length about the cursor's place across the
// view: positive zooms in, never below width / 4 frames; negative zooms out, never past the
// whole buffer. The view stays inside the buffer; both view starts and the marker follow.
void ZoomSampleView(int32_t step);
// Pane 16: zooms in above its lowest 8 pixels and out in them, faster the further the pointer
// is dragged away from the press, until the button is released; then the audition follows.
void TrackZoomControl(int16_t pane);
// Pane 10: the view becomes the stored selection (also one of 0 frames).
void ZoomToSelection(int16_t pane);
