// A picture drawn by code: a scratch port of the picture's size, the drawing, and the port's
// pixels registered under the picture's id. Main thread, at start-up.
#pragma once

#include <cstdint>

// False when no scratch window could be made or the picture was not registered. The pen and
// colours are left normal, black on white, and the previous port is restored.
bool RegisterDrawnPicture(int16_t id, int16_t width, int16_t height, void (*draw)());
