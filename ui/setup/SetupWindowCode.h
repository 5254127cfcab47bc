// Puts the Setup window's code in place of the shell's stand-ins: the layout and draw
// callback of window 0, its panes' click handlers and the shell's Setup hooks.
#pragma once

// Main thread, before InitWindows (InstallWindowCode calls it).
void InstallSetupWindowCode();
