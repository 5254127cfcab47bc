// The Pattern editor's start-up: its 128 panes with their rectangles, styles and choice texts,
// its background picture and its undo state.
#pragma once

// Main thread, start-up: false when memory for the panes ran out.
bool LayoutPatternEditor();
