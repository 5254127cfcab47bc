// Puts the Pattern editor in place of the registry's placeholders: its layout, its draw
// callback, its pane handlers and the shell's hooks into it.
#pragma once

// Main thread, before InitWindows.
void InstallPatternEditorCode();
