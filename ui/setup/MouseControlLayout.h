// The Mouse Control window's layout: its 64 panes and its background picture (labels, the
// strip's frame, the slider tracks and boxes), drawn by code. Main thread.
#pragma once

// InitWindows: the panes with their areas and tables, the picture, and the shown Preset's
// slider fields at their defaults; false when the panes could not be allocated.
bool LayoutMouseControl();
