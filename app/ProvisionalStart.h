// The provisional start of the windows and their loop, until the program's start-up and event
// loop replace them: slots, layouts, handlers, preferences, windows, then clicks, window
// actions and updates until the desktop asks to quit.
#pragma once

// Main thread, with the desktop open. False when a layout ran out of memory.
bool StartWindowFramework();
// Runs until the desktop's close box posts the quit event.
void RunProvisionalLoop();
