// The crossfade of loop wraps, turns and jumps: its length in frames, its per-frame step and
// its starting factor. Read by the renderers on the audio thread under gEngineLock.
#pragma once

#include <cstdint>

constexpr int32_t kMinCrossfadeFrames = 16;
constexpr int32_t kMaxCrossfadeFrames = 512;

extern int32_t gCrossfadeFrames;  // 64 at start
extern float gCrossfadeStep;      // 1 / gCrossfadeFrames
extern float gCrossfadeStart;     // 1 - gCrossfadeStep

// Main thread: sets the length (16..512 frames) and the two values derived from it, under
// gEngineLock. False, and nothing changed, for any other length.
bool SetCrossfadeFrames(int32_t frames) noexcept;
