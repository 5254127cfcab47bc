// The Pattern Library (window 6): the list window of gPatterns, whose copies carry the
// Pattern's element chain, whose Cut moves the zones that play the cut Pattern on to another,
// the drop onto the Zone editor's pattern pane, and the entry points the registry, the Edit
// menu and the Zone editor's Pattern pop-up call. Main thread, every function.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/ui/drawing/Regions.h"
#include "ui/libraries/ListWindow.h"

extern const ListWindowKind kPatternLibrary;
// The selected row, which Cut, Copy and Duplicate act on.
extern int32_t gSelectedPattern;

bool LayoutPatternLibrary();
// The list with a row for every Pattern (start-up makes "Simple Pattern" first) and the first
// title.
void CreatePatternLibraryList();
void DrawPatternLibrary(RgnHandle visible);
bool PatternLibraryClickLoop();
// Pane 2: a double click shows the row's Pattern in the Pattern editor, in front; a row
// dropped on pane 43 of a Play zone in play mode 4 or 5 becomes its Pattern.
void PatternLibraryClick();
// A new Pattern, made the current one with its elements in the element menu (the New button
// and the Zone editor's Pattern pop-up); its 0-based index, or -1 when none was made.
int32_t PatternLibraryNew();
// A Pattern that zones play goes only after question 38 is answered "Remove"; those zones
// then play the Pattern after it (before it, when it was the last) and their voices move on
// at once.
void PatternLibraryCut();
void PatternLibraryCopy();
void PatternLibraryPaste();
void PatternLibraryDuplicate();

// Whether a Play zone in play mode 4 or 5 plays the Pattern at 0-based `pattern`.
bool IsPatternUsed(int32_t pattern);
// The Pattern of `row` becomes the pattern of the shown zone through Zone editor pane 43: its
// number, record and first element, the pane's text and the bullets of the old and the new
// row. Any other pane, or a row outside the library, does nothing.
void AssignPatternToZone(int16_t pane, int32_t row);
// Rewrites the list row of the Pattern at 0-based `pattern` (Mac Roman); a row outside the list
// does nothing.
void SetPatternLibraryRow(int32_t pattern, std::string_view row);
