// The Pattern editor's background picture, drawn by code: the titles of the number and name,
// the column titles over the ten element rows and the titled block of the four maps.
#pragma once

#include <cstdint>

// Main thread, start-up: draws the picture and stores it under `pictId`.
void RegisterPatternEditorPicture(int16_t pictId);
