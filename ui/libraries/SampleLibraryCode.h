// InstallSampleLibraryCode: the Sample Library window in place of the registry's placeholders.
#pragma once

// Main thread, before InitWindows: layout, draw callback, pane handlers and the window's hooks.
void InstallSampleLibraryCode();
