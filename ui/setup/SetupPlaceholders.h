// Stand-ins for what the Setup window's next parts bring: the parameter slots, the Preset's
// undo image and the Mouse Control window's redraws. Each records its call under its own name
// (app/placeholders/PlaceholderCalls.h). Main thread.
#pragma once

// The 16 parameter slots of the selected layer; drawn empty until the slots are built.
void RebuildParameterSlots();
// The undo image of the shown Preset, taken before an edit, and its reset (state -1).
void SavePresetUndo();
void ResetPresetUndo();
// The Mouse Control window's keys after a Preset change, the whole window after a layer
// change, and its note strip after the keyboard scrolled or the followed layer changed.
void RedrawMouseControlKeys();
void InvalidateMouseControl();
void InvalidateMouseControlNoteStrip();
