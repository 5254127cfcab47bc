// The Zone editor's panels: the nine switchers that set the pane states and the draw callback,
// the nine draw callbacks, and the two ways a zone's panel is brought up.
#pragma once

#include <cstdint>

#include "platform/ui/drawing/Regions.h"

// Main thread, every function below.
void ShowPlayPanel();
void ShowPlayFilterPanel();
void ShowWaveMixPanel();
void ShowWaveMixFilterPanel();
void ShowRecPanel();
void ShowLoadPanel();
void ShowDynLPanel();
void ShowCopyPanel();
void ShowLSesPanel();

void DrawZoneEditorPlay(RgnHandle visible);
void DrawZoneEditorPlayFilter(RgnHandle visible);
void DrawZoneEditorWaveMix(RgnHandle visible);
void DrawZoneEditorWaveMixFilter(RgnHandle visible);
void DrawZoneEditorRec(RgnHandle visible);
void DrawZoneEditorLoad(RgnHandle visible);
void DrawZoneEditorDynL(RgnHandle visible);
void DrawZoneEditorCopy(RgnHandle visible);
void DrawZoneEditorLSes(RgnHandle visible);

// The background and the switcher of a zone's panel, without drawing; a zone index outside
// the library or a type without panel leaves the window as it is.
void SelectZonePanel(int32_t zone);
// Shows the panel of gShownZone: background, window size, pane-83 picture, zone number,
// switcher, contents and colour bar. A type without panel draws only the zone number.
void ShowZonePanel();
