// InstallLibraryWindowsCode: the library list windows' layouts, draw callbacks, pane handlers,
// list creation, rows, titles and Edit commands put in place of the shell's stand-ins.
#pragma once

// Main thread, before InitWindows.
void InstallLibraryWindowsCode();
