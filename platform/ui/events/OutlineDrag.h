// Outline drags: a gray outline of a region followed over the whole desktop while the button is
// held, drawn on an overlay above every window so that no window's backing store changes.
#pragma once

#include <cstdint>

#include "platform/ui/drawing/Regions.h"
#include "platform/ui/UiTypes.h"

// Called on every step of the drag; it reads the pointer (GetGlobalMouse, FindWindow) and the
// modifiers itself and may change the cursor.
using DragActionProc = void (*)();

// DragGrayRgn's answer when the pointer was released outside the slop rectangle.
constexpr int32_t kDragAborted = static_cast<int32_t>(0x80008000u);

// Drags the outline of `rgn` (local coordinates of the current port) from the global point
// `start`; the outline stays inside `limit` (global). Answers the move as dv << 16 | dh (dh in
// the low 16 bits) or kDragAborted, and writes the global release point (main thread).
int32_t DragGrayRgn(RgnHandle rgn, Point start, const Rect& limit, const Rect& slop, DragActionProc action,
                    Point* end = nullptr);
