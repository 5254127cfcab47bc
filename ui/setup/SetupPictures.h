// The Setup window's pictures, drawn by code at start-up: the background with its labels and
// the frames of the panes, and the keys drawn behind the key-pitch fields.
#pragma once

#include <cstdint>

// The Setup window's content size, which its background picture gives it.
constexpr int16_t kSetupWindowWidth = 480;
constexpr int16_t kSetupWindowHeight = 276;

// Main thread, after the panes' areas exist: registers both pictures; false when no scratch
// window could be made to draw them in.
bool RegisterSetupPictures();
