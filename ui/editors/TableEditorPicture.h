// The Table editor's background picture, drawn by code: the graph's frame, the field frames,
// the button art of panes 7..18 and the labels.
#pragma once

#include <cstdint>

// Main thread, start-up: draws the picture and stores it under `pictId`.
void RegisterTableEditorPicture(int16_t pictId);
