// The Status window's background picture, drawn by code at start-up: its labels and the frames
// of the panes. (The record lamp's patterns 128 and 129 are the shell's.)
#pragma once

// Main thread, after the panes' areas exist: registers the background; false when no scratch
// window could be made to draw in.
bool RegisterStatusPictures();
