// The Zone editor's Table panes (19, 23, 33, 38, 40, 42, 44, 46, 48, 50, 52, 54, 78, 79, 82) and
// Envelope panes (20, 24, 37, 81) of the shown zone, through the shared pop-ups. Click
// handlers, main thread; each takes the undo snapshot first.
#pragma once

#include <cstdint>

void ChooseZoneFilterFreqTable(int16_t pane);
void ChooseZoneFilterQTable(int16_t pane);
void ChooseZoneTransposeTable(int16_t pane);
void ChooseZoneEnvelopeTable(int16_t pane);
// Shift: the velocity Table; else the level Table (pane 48 of Rec. zones too).
void ChooseZoneLevelTable(int16_t pane);
void ChooseRecZoneOutTable(int16_t pane);
void ChooseZonePanTable(int16_t pane);
// The Table of the play mode's parameter; nothing in play mode 6.
void ChooseZoneModeParameterTable(int16_t pane);
void ChooseZoneInputLevelTable(int16_t pane);
void ChooseRecZoneFeedbackTable(int16_t pane);
void ChooseRecZoneOverdriveTable(int16_t pane);
void ChooseRecZoneThresholdTable(int16_t pane);
void ChooseZoneExtraTable(int16_t pane);
void ChooseWaveTable1(int16_t pane);
void ChooseWaveTable2(int16_t pane);

void ChooseZoneEnvelope(int16_t pane);
void ChooseZoneFilterFreqEnvelope(int16_t pane);
void ChooseZoneFilterQEnvelope(int16_t pane);
void ChooseZoneWaveMixEnvelope(int16_t pane);
