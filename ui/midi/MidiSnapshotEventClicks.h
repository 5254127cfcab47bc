// The Midi Snapshot editor's event list under the mouse: selecting lines, and holding the button
// on a line to change its channel, kind, first data byte or value through a pop-up. Main thread.
#pragma once

#include <cstdint>

#include "platform/ui/UiTypes.h"

// Pane 4: the click passed to the list with its modifiers; a hold on a line edits it.
void MidiSnapshotListClick();
// The list's click loop: arms on its first call; on a listed line, once the button has been
// held a quarter of the double-click time since the press, disarms and ends the tracking so
// that the line is edited. A short press only selects.
bool MidiSnapshotListClickLoop();
// The column pane (5..8) under a local point of the editor; 0 for none.
int16_t MidiSnapshotColumnAt(Point local);
// The pop-up of the column under the mouse for the last clicked line, and its choice applied
// (alert 94 for a move onto an occupied cell). The pointer goes back to where the menu opened.
void EditMidiSnapshotEvent();
