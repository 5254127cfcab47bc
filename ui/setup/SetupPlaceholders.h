// Stand-ins for what the Setup window's next parts bring: the parameter slots and the Mouse
// Control window's redraws. Each records its call under its own name
// (app/placeholders/PlaceholderCalls.h). Main thread.
#pragma once

// The 16 parameter slots of the selected layer; drawn empty until the slots are built.
void RebuildParameterSlots();
// The Mouse Control window's keys after a Preset change, the whole window after a layer
// change, and its note strip after the keyboard scrolled or the followed layer changed.
void RedrawMouseControlKeys();
void InvalidateMouseControl();
void InvalidateMouseControlNoteStrip();
