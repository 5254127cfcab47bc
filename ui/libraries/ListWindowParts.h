// The pieces every library list window is made of, whatever it lists: its panes and picture,
// the list in its pane's text style, the title over the list, the row dragged out of the list
// by the click loop, and the click below the last row. ListWindow builds the record libraries
// on them; the Parameter Library, a fixed list, uses them directly. Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/windows/WindowRegistry.h"
#include "platform/ui/controls/Lists.h"
#include "platform/ui/events/OutlineDrag.h"

struct ListWindowState;

// The window's 16 panes (text size 10, Monaco, plain; the title pane Helvetica) with the areas
// of the New button (`newPane`, 0 for a window without one), the list and the title, and its
// background picture `picture`. False when an allocation failed.
bool LayoutListPanes(WindowNumber window, int16_t newPane, int16_t listPane, int16_t titlePane, int16_t picture);
// The list of one column in the list pane's style (any list the state held before is let go),
// its arm flag cleared and its clipboard empty.
void MakeListWindowList(ListWindowState& state, WindowNumber window, int16_t listPane);
// Makes the window's port current with the list pane's text style; returns the previous port.
WindowRef UseListPort(WindowNumber window, int16_t listPane);
// The title (program text) centred in its pane, then the list.
void DrawTitleAndList(WindowNumber window, int16_t titlePane, int16_t listPane, ListRef list, const std::string& title);
// One step of a click loop: arms on its first call; then, once the mouse left the last clicked
// row of an item (`isItem`), drags the row's outline with `tracker` when `mayDrag`, disarms
// and ends the tracking. True lets the list go on tracking.
bool ListClickLoopStep(ListWindowState& state, bool isItem, bool mayDrag, DragActionProc tracker);
// Whether a click at the local point lies in the list's view below its last row (or the list
// is empty).
bool ClickBelowLastRow(ListRef list, Point local);
// The rows' texts (tests and the in-process checks).
std::vector<std::string> ListRowTexts(ListRef list);
// Row `row` selected alone and scrolled into view.
void SelectOnlyRow(ListRef list, int32_t row);
