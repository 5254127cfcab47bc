// How zone positions (frames kept as units of gPositionUnit frames plus a remainder) appear in
// a pane: milliseconds, or units in the condensed face (condensed bold while a remainder hides
// behind them). The region, Copy and Pattern fields share it.
#pragma once

#include <cstdint>

#include "app/windows/WindowRegistry.h"

// Faces of a position shown in units.
constexpr int16_t kUnitsFace = 64;
constexpr int16_t kUnitsWithRemainderFace = 65;

// trunc(frames / 44.1) and back, trunc(ms x 44.1). Any thread.
int32_t MillisecondsOfFrames(int32_t frames);
int32_t FramesOfMilliseconds(int32_t ms);

// What a position pane holds: its value and face.
struct PositionShown {
  int32_t value;
  int16_t face;
};
PositionShown ShowPosition(int32_t units, int32_t remainder, bool inUnits);

// True while the preferences show positions in kSamples (main thread).
bool PositionsInUnits();

// Main thread: sets the pane's value and face for the position and draws it (seconds with
// three decimals, or the units).
void DrawPositionPane(WindowNumber window, int16_t pane, int32_t units, int32_t remainder);
