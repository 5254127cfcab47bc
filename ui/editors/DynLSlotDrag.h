// A DynL slot dragged in the Zone editor: its outline follows the pointer over the whole desktop,
// the slot under the pointer is framed, and where the button comes up decides whether the slot
// moves, stays or leaves the list. Main thread.
#pragma once

#include <cstdint>

// Panes 70 to 77: a used slot of the shown zone is dragged after the undo snapshot; released on
// itself nothing changes, on another slot it moves there (MoveDynLSlot), anywhere else it is
// removed (RemoveDynLSlot). A click on an empty slot does nothing.
void ClickDynLSlot(int16_t pane);

// Drags the outline of slot pane `pane` from the click point within the screen; the slot pane
// the button came up over, or -1 for any other place. The frame and cursor are put back after.
int16_t DragDynLSlot(int16_t pane);

// The drag's action on every step: the can-drop cursor over a slot, cursor 130 elsewhere, and the
// used slot under the pointer framed in XOR (the previous one's frame taken away).
void DynLSlotDragFeedback();
