// Placeholders of the Setup window, the modulation editors and Mouse Control: layouts that only allocate their panes and
// draw callbacks that draw nothing, until the windows themselves are built.
#pragma once

#include "platform/ui/drawing/Regions.h"

// Main thread. Each layout returns false when an allocation failed (start-up then stops).
bool InitSetupWindow();
void DrawSetupKeyMapView(RgnHandle visible);
bool InitEnvelopeEditor();
void ShowEnvelopeInEditor(RgnHandle visible);
bool LayoutMouseControl();
void DrawMouseControl(RgnHandle visible);
bool InitControllerEditor();
void ShowControllerInEditor(RgnHandle visible);

// The Voice Layer button gClickedPane chosen from the keyboard; only records its call.
void SelectVoiceLayer();
