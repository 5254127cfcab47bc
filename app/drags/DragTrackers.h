// Outline drags of library rows and Sample Editor selections onto other windows' panes: the
// drag itself and the trackers that show, on every step, whether the pane under the pointer
// takes the item, leaving the target in gDropWindow and gDropPane. Main thread only.
#pragma once

#include "platform/ui/events/OutlineDrag.h"
#include "platform/ui/UiTypes.h"

// Drags the outline of cellRect (local to `port`) from the global startPoint over the whole
// desktop with `tracker` called on each step; `port` is the current port and the arrow the
// cursor afterwards.
void DragItemOutline(WindowRef port, const Rect& cellRect, Point startPoint, DragActionProc tracker);

// Each leaves the current port as it found it. Over a target window: gDropWindow is that
// window and gDropPane the pane under the pointer (-1 over none), with the accepting cursor
// (133) over a pane that takes the item and the refusing one (132) elsewhere; anywhere else
// the refusing cursor and both -1.
void TrackSelectionDrag();   // a Sample Editor selection
void TrackControllerDrag();  // a Controller
void TrackParameterDrag();   // a Parameter
void TrackEnvelopeDrag();    // an Envelope
void TrackPatternDrag();     // a Pattern: the Zone Editor only while it edits a Play zone in mode 4 or 5
void TrackTableDrag();       // a Table
