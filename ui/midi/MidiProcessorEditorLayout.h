// The Midi Processor editor's layout: its 32 panes, their styles and tables, and the four
// pictures drawn for it (the background with its labels, the pressed button, its dimmed
// variant and the frame of the poly-pressure key). Main thread.
#pragma once

// False when an allocation failed; the undo state becomes none.
bool LayoutMidiProcessorEditor();
