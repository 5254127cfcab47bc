// The Controller editor's drawing: every field of the edited Controller, the waveform, the
// period and the name wherever it is shown. Drawing reads the record and writes nothing.
// Main thread.
#pragma once

#include "platform/ui/drawing/Regions.h"

// The window's draw callback: the Controller's number, then DrawControllerEditor.
void ShowControllerInEditor(RgnHandle visible);
// Every field; nothing when gEditedController lies outside the library.
void DrawControllerEditor();
void DrawControllerWaveform();
// Pane 9: the period in seconds, "--" for a MIDI Controller or a rate of 0 or less.
void DrawControllerPeriod();
// After a rename, an undo or a redo: the name's byte 15, the library row, the name table, the
// Controllers menu, and the windows that show the name.
void RefreshControllerName();
