// InstallPresetsWindowCode: the Presets window's layout, draw callback, list creation, pane 1's
// click, the Preset menu's commands and the data side's rows, zone marks and links put in
// place of the shell's stand-ins.
#pragma once

// Main thread, before InitWindows.
void InstallPresetsWindowCode();
