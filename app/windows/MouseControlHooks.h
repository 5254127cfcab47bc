// How the periodic task reaches the Mouse Control window's own code: its refresh duties. The
// window's install function fills these; a null member does nothing.
#pragma once

struct MouseControlHooks {
  // Periodic task, on every refresh tick, the window open or not: following MIDI on the
  // sliders and the note under the pointer while it is open.
  void (*refreshMouseControl)() = nullptr;
};

// Main thread: filled before InitWindows by the window's install function, read by the shell.
extern MouseControlHooks gMouseControlHooks;
