// InstallMidiProcessorEditorCode: the Midi Processor editor's layout, draw callback, pane
// handler and the shell's hooks into it. Main thread, before the windows are built.
#pragma once

void InstallMidiProcessorEditorCode();
