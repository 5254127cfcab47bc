// InstallMidiSnapshotEditorCode: the Midi Snapshot editor (window 20) in place of its
// placeholder, with its panes' handlers and the shell's hooks. Main thread, before InitWindows.
#pragma once

void InstallMidiSnapshotEditorCode();
