// Stand-ins for what the Pattern Library window will answer and hold: whether a zone uses a
// Pattern, and the text of a Pattern's row in its list. Tests script and read them.
#pragma once

#include <cstdint>
#include <string>

// Main thread: the answer IsPatternUsed gives for every Pattern.
extern bool gPlaceholderPatternUsed;
// Main thread: the last row written and its Pattern's index (-1 before any).
extern std::string gPlaceholderPatternRow;
extern int32_t gPlaceholderPatternRowIndex;

// Main thread: whether a zone plays the Pattern at 0-based `pattern`.
bool IsPatternUsed(int32_t pattern);
// Main thread: rewrites the list row of the Pattern at 0-based `pattern` (Mac Roman).
void SetPatternLibraryRow(int32_t pattern, const std::string& row);

// Main thread: the data part of the Pattern Library's New: a new Pattern appended (in one hold
// of gEngineLock), its Pattern menu item, and gCurrentPattern naming it. With the library full,
// alert 25 and false.
bool PatternLibraryNew();
