// The Setup window's two views, key map and key pitch: their draw callbacks, the switch
// between them that the periodic task makes after Tab, and a full redraw of the shown one.
#pragma once

#include "platform/ui/drawing/Regions.h"

// The draw callbacks (one of them is installed as the window's).
void DrawSetupKeyMapView(RgnHandle visible);
void DrawSetupTuningView(RgnHandle visible);
// Each does nothing when its view is shown already.
void ShowTuningView();
void ShowKeyMapView();
// The shown view's draw callback, when the window is open.
void RedrawShownView();
