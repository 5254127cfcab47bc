// The windows' own code put in place of the shell's placeholders: each window family gives the
// registry its layout and draw callback, the pane table its click handlers and the shell its
// hooks. The shell never calls into ui/ except through what is installed here.
#pragma once

// Main thread, once, before RunVornX (and before a test's InitWindows).
void InstallWindowCode();
