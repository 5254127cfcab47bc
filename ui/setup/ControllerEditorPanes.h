// The Controller editor's panes, pictures and window size, and the record it shows.
#pragma once

#include <cstdint>

#include "app/windows/WindowRegistry.h"
#include "data/records/ControllerRecord.h"

constexpr WindowNumber kControllerEditor = kControllerEditorWindow;

constexpr int16_t kControllerNumberPane = 1;
constexpr int16_t kControllerNamePane = 2;
constexpr int16_t kControllerColourPane = 3;
constexpr int16_t kMidiKindPane = 4;
constexpr int16_t kModulatorKindPane = 5;
constexpr int16_t kControllerSourcePane = 6;
constexpr int16_t kWaveformPane = 7;
constexpr int16_t kRatePane = 8;
constexpr int16_t kPeriodPane = 9;
constexpr int16_t kWaveTablePane = 10;
constexpr int16_t kRateInputPane = 11;
constexpr int16_t kRateCurvePane = 12;
constexpr int16_t kAmountInputPane = 13;
constexpr int16_t kAmountCurvePane = 14;
constexpr int16_t kTableSelectInputPane = 15;
constexpr int16_t kTableSelectCurvePane = 16;
constexpr int16_t kOneShotPane = 17;
constexpr int16_t kStartDelayPane = 18;
constexpr int16_t kControllerEditorPanesUsed = 19;

constexpr int16_t kControllerEditorPicture = 181;
constexpr int16_t kPressedButtonPicture = 351;
constexpr int16_t kControllerEditorWidth = 320;
constexpr int16_t kControllerEditorHeight = 228;
constexpr int16_t kWaveformMenuId = 162;

// Seconds of the 64 frames one rate step stands for, in single precision.
constexpr float kSecondsPer64Frames = 64.0f / 44100.0f;

// Main thread: gControllers[gEditedController], or null when the index lies outside the library.
ControllerRecord* EditedControllerRecord();
// Whether `pane` applies to `controller`: the MIDI panes to a MIDI Controller, the modulator
// panes to a modulator, the Table panes only with waveform Table. Panes 1..5 always apply.
bool ControllerPaneApplies(const ControllerRecord& controller, int16_t pane);
