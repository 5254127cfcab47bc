// Stand-ins for the Table Library window: its New command's data part, whether a record uses a
// Table, and the text of a Table's row in its list. Tests script and read them.
#pragma once

#include <cstdint>
#include <string>

// Main thread: the answer IsTableUsed gives for every number above 0.
extern bool gPlaceholderTableUsed;
// Main thread: the last row written and its Table's index (-1 before any).
extern std::string gPlaceholderTableRow;
extern int32_t gPlaceholderTableRowIndex;

// Main thread: whether some record refers to Table `number` (1-based); "used" for every number
// of 0 or less.
bool IsTableUsed(int32_t number);
// Main thread: rewrites the list row of the Table at 0-based `table` (Mac Roman).
void SetTableLibraryRow(int32_t table, const std::string& row);
// Main thread: a new Table appended to the library (under gEngineLock), its name in the three
// Table menus, gEditedTable set to it. With a full library, or when memory ran out (the user
// told by the allocation's alert), nothing is made: alert 28 for the full library; false then.
bool TableLibraryNew();
