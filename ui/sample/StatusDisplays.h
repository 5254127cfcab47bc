// The Status window's live displays: input meters, pedal lamps, voice counts with the record
// lamp, the processing load and the progress bar. Each keeps what it last drew and draws only
// on a change.
#pragma once

#include <cstdint>

#include "platform/ui/UiTypes.h"

// The meter's shown level from the previous one and a new level: trunc(0.8 prev + 0.2 new).
int32_t SmoothedMeterLevel(int32_t previous, int32_t level);
// The progress bar's width for a position in a length, clamped to the pane; 0 for a length
// below 1.
int32_t ProgressWidth(int64_t position, int64_t length, int32_t width);

// Main thread, every function below, the Status window being the current port.
// Start-up: every cache as it starts (lamps 2, counts -1, load 1.0, meters 0).
void ResetStatusDisplays();
// Every lamp redrawn by the next DrawPedalLamps.
void ForcePedalLamps();
void DrawStatusMeters(const Rect& pane);
void DrawPedalLamps();
void DrawVoiceCounts();
void DrawStatusCounters();
void DrawRecordLamp();
void DrawCpuLoad();
void DrawProgressBar();
