// Puts the Mouse Control window's code in place of the shell's stand-ins: the layout and draw
// callback of window 7, its panes' click handlers and its periodic hook.
#pragma once

// Main thread, before InitWindows (InstallWindowCode calls it).
void InstallMouseControlCode();
