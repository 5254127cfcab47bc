// Cursors by id from the program's own images, the arrow and the watch, hiding and moving the
// pointer.
#pragma once

#include <cstdint>

#include "platform/ui/UiTypes.h"

// Registers a cursor image: `argb` holds width x height pixels 0xAARRGGBB (main thread).
bool RegisterCursor(int16_t id, const uint32_t* argb, int width, int height, int16_t hotH,
                    int16_t hotV);

// Shows the cursor with this id; an unknown id shows the arrow (main thread).
void SetCursorById(int16_t id);
void InitCursor();  // the arrow
void SetWatchCursor();
void HideCursor();
void ShowCursor();
int16_t CurrentCursorId();  // -1 arrow, -2 watch
bool CursorHidden();

// Moves the pointer to a global point. Only an X11 display lets a program move the pointer;
// elsewhere (Wayland, offscreen) the call only updates the position the layer reports
// (main thread).
void MoveCursorTo(Point global);
// True where MoveCursorTo really places the pointer: X11, and offscreen, where the position the
// layer reports is the only pointer (main thread).
bool PointerFollowsMoves();
