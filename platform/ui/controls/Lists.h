// Lists of one column of text cells in a view rectangle with a vertical scroll bar: selection of
// one or several cells, scrolling, a click that tracks with a click-loop callback, type-select.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/UiTypes.h"

using ListRef = int16_t;
constexpr ListRef kNoList = -1;

struct ListDefinition {
  WindowRef window = kNoWindow;
  Rect view;               // the cells; the scroll bar lies to its right, 15 pixels wide
  int16_t cellHeight = 16;
  bool several = false;    // Shift extends and Command toggles; otherwise one cell at most
  bool scrollBar = true;
};

// Called while a click is tracked; false ends the tracking at once (a drag starts).
using ListClickLoop = bool (*)();

// Main thread, every function below; an invalid list or row is ignored. Cell texts are program text.
ListRef NewList(const ListDefinition& definition);
void DisposeList(ListRef l);

// Inserts `count` empty rows before `row` (past the end: appended); returns the first new row.
int16_t AddListRows(ListRef l, int16_t count, int16_t row);
void DeleteListRows(ListRef l, int16_t count, int16_t row);
int16_t ListRowCount(ListRef l);

void SetListCellText(ListRef l, int16_t row, std::string_view text);
std::string ListCellText(ListRef l, int16_t row);

void SetListSelect(ListRef l, int16_t row, bool selected);
bool ListCellSelected(ListRef l, int16_t row);
// The first selected row at or after *row; false when there is none.
bool GetNextSelectedRow(ListRef l, int16_t* row);

// Scrolls so that `row` is the top row (as far as the rows allow), and scrolls the first
// selected row into view.
void ListScrollTo(ListRef l, int16_t row);
void ListAutoScroll(ListRef l);
int16_t ListTopRow(ListRef l);
int16_t ListVisibleRows(ListRef l);
Rect ListCellRect(ListRef l, int16_t row);

// Drawing off keeps changes from being drawn until it is switched on again (which draws).
void SetListDrawing(ListRef l, bool on);
void DrawList(ListRef l);

// A mouse-down at a local point: selects as the modifiers say, follows the mouse while the button
// is held (auto-scrolling past the view's edges, scrolling in the scroll bar), calling `loop`
// (null: none) each time. True for a double click: the same cell clicked again within the
// double-click time.
bool ListClick(ListRef l, Point local, uint16_t modifiers, ListClickLoop loop);
// The row of the last click, -1 before any.
int16_t ListLastClick(ListRef l);
// Makes `row` the last clicked row, as a key that picks a row does; a row outside the list is
// ignored. The next click on it is not a double click.
void SetListLastClick(ListRef l, int16_t row);

// Typing selects the first row whose text starts with the letters typed in quick succession
// (either case); false when no row does.
bool ListTypeSelect(ListRef l, uint8_t c);
