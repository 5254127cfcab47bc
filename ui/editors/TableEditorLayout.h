// The Table editor's 160 panes and its background picture.
#pragma once

// Main thread, start-up: the panes as the window's table gives them, the picture drawn and
// stored under the window's PICT id, freehand mode and no undo snapshot. False when an
// allocation failed.
bool LayoutTableEditor();
