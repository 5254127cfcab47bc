// Meta Control (window 19): its layout and drawing, the corner recalls and the choice and
// naming of the current Snap Set. Main thread, every function.
#pragma once

#include <cstdint>

#include "platform/ui/drawing/Regions.h"

// The panes, the built-in "empty" snapshot, the 128 Snap Sets named "Snap Set 1".. with every
// corner on it, the marker, the lit button (corner A) and the sent state cleared.
bool LayoutMetaControl();
void DrawMetaControl(RgnHandle visible);

// Panes 2..5 (gClickedPane) and the remote notes: the corner's snapshot recalled, when it has a
// record with the used mark. Shift alone in `modifiers` stores the live MIDI state into it first
// (never into the built-in empty snapshot). The corner's button becomes the lit one.
void RecallSnapSetCorner(uint16_t modifiers);
// Pane `pane` (2..5) becomes the lit corner button, the one lit before goes dark.
void LightRecallButton(int16_t pane);
// Remote program: Snap Set `snapSet` (0..127; others do nothing) made current and shown.
void SelectSnapSet(uint8_t snapSet);
// The current Snap Set's name, corner numbers and corner snapshots' names shown.
void ShowCurrentSnapSet();
// The corner snapshots' names drawn again (a snapshot was renamed).
void ShowSnapSetCornerNames();

// Pane 10: the current Snap Set by its number, 1..128.
void SnapSetNumberPane(int16_t pane);
// Pane 11: a press held half the double-click time opens the Snap Set menu; a quick click edits
// the name in place (15 characters), which the Snap Set menu then shows.
void SnapSetNamePane(int16_t pane);
// The Snap Set menu at the mouse, the current one marked; a choice becomes current.
void SnapSetMenuPopup();
