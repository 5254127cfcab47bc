// Puts the Zone editor's code in place of the registry's and the shell's placeholders.
#pragma once

// Main thread, before InitWindows.
void InstallZoneEditorCode();
