// The contents routines of the Zone editor's panels: each copies the shown zone's values into
// its panel's panes and draws them. Main thread; they draw gShownZone into the Zone editor.
#pragma once

void DrawPlayPanel();
void DrawPlayFilterSection();
void DrawWaveMixPanel();
void DrawWaveMixFilterSection();
void DrawRecPanel();
void DrawLoadPanel();
void DrawDynLPanel();
void DrawCopyPanel();
void DrawLSesPanel();

// Redraws panes 26 to 31 from their current values and faces.
void DrawZonePositions();
