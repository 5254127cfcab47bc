// InstallStatusWindowCode: the Status window's layout, draw callback, pane handlers and hooks
// put in place of the shell's placeholders.
#pragma once

// Main thread, before InitWindows.
void InstallStatusWindowCode();
