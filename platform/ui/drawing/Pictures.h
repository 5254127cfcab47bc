// The picture store: the program's own images by id (window backgrounds, buttons, lamps), filled
// at start-up by drawing code or from PNG files, drawn scaled into a rectangle.
#pragma once

#include <cstdint>

#include "platform/ui/UiTypes.h"

// Stores a picture of width x height pixels 0xAARRGGBB under an id, replacing an older one
// (main thread; so is every function below).
bool RegisterPicture(int16_t id, const uint32_t* argb, int width, int height);
// Loads a PNG file under an id; false when it cannot be read.
bool LoadPictureFile(int16_t id, const char* path);
// Stores what a window's port holds in a rectangle as a picture (pictures drawn by code).
bool RegisterPictureFromPort(int16_t id, WindowRef w, const Rect& r);
bool PictureSize(int16_t id, int16_t* width, int16_t* height);
// Draws a picture scaled into a rectangle of the current port; a missing id draws nothing.
void DrawPicture(int16_t id, const Rect& r);
