// The drop cursors drawn by code until the cursor images are made: 133 over a pane that takes
// a drop, 132 elsewhere.
#pragma once

constexpr int kCanDropCursor = 133;
constexpr int kCannotDropCursor = 132;

// Registers both cursors with the platform (main thread).
void RegisterDropCursors();
