// The octave buttons (and the arrow keys): one octave per step, repeating every 0.2 s while the
// button is held, over the keyboard in the key-map view and the key-pitch fields in the other.
#pragma once

// Click handlers of panes 92 and 93; the left and right arrow keys with the window in front.
void ScrollKeyboardDown();
void ScrollKeyboardUp();
