// A press that opens a menu only when held: the Voice Layer buttons and the MIDI source fields
// tell a quick click from a held press by it. Main thread.
#pragma once

#include <cstdint>

// True when the button is still down `microseconds` after now; moving meanwhile changes nothing.
bool HeldFor(uint64_t microseconds);
// HeldFor a quarter of the double-click time: a press that opens a pop-up, not a quick click.
bool HeldForQuarterDoubleClick();
