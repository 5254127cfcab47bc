// The mouse as click handlers track it in their own loops: button state, the pointer in local
// coordinates wherever it is, and the wait for a move, a release or a timeout.
#pragma once

#include <cstdint>

#include "platform/ui/UiTypes.h"

// True while the button is held and no mouse-down or mouse-up waits in the queue; pumps Qt
// until input arrives or the next periodic tick and runs the periodic task (main thread).
bool StillDown();

// The button as last seen (main thread).
bool Button();

// As StillDown; when it ends, the mouse-up is taken from the queue (main thread).
bool WaitMouseUp();

// The last pointer position seen, in the current port's local coordinates; valid outside the
// window and outside the desktop (main thread).
void GetMouse(Point* local);

// The last pointer position in global coordinates (main thread).
Point GetGlobalMouse();

enum class MouseWait : uint8_t { kMoved, kReleased, kTimedOut };

// Pumps until the pointer moves, the button is released or `timeoutTicks` pass (main thread).
MouseWait WaitForMouseMoveOrRelease(uint32_t timeoutTicks);
