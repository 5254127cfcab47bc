// Caps Lock between events: read from the X server on X11, tracked from key presses elsewhere.
#pragma once

#include <cstdint>

// Whether Caps Lock is down now. On X11 the server's lock state is read; on other platforms
// (Wayland, offscreen) it is the toggle tracked from Caps Lock presses and the last key event,
// which can miss a change made while another program had the keyboard (main thread).
bool CapsLockDown();

// Counts the changes of Caps Lock seen so far, so that a caller can notice one between two
// looks (main thread).
uint32_t CapsLockChangeCount();
