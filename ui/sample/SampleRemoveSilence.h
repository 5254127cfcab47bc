// Remove Silence (pane 8): the quiet blocks of 1,024 frames taken out of the marked selection,
// each seam crossfaded, the rest of the buffer joined after what is left; a press of the mouse
// stops it after the current removal. Main thread.
#pragma once

#include <cstdint>

// A block is quiet when more than 256 of its left samples lie strictly between -h and h, h the
// threshold's share of 4,096. The whole buffer is saved for Undo first.
void RemoveSilence(int16_t pane);
