// The Table editor's pane handlers for the number, name and length panes, the mode buttons, the
// paging arrows and the number cells. Main thread, each with the clicked pane.
#pragma once

#include <cstdint>

void EditTableNumber(int16_t pane);
void RenameTable(int16_t pane);
void EditTableLength(int16_t pane);
void ShowTableNumbers(int16_t pane);
void SetTableDrawMode(int16_t pane);
void SetTableLineMode(int16_t pane);
void PageTableLeft(int16_t pane);
void PageTableRight(int16_t pane);
void ClickTableCell(int16_t pane);
