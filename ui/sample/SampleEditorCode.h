// Installs the Sample Editor (window 13): its layout and draw callback, the handlers of its
// overview, zoom and transport panes, and the hooks the shell calls it through. Main thread,
// before InitWindows.
#pragma once

void InstallSampleEditorCode();
