// The Table Library (window 11): the list window of gTables, the drop of a Table onto a Table
// pane of the Zone editor or the Controller editor, and the entry points the registry, the
// Edit menu, the table pop-ups and the Table editor call. Main thread, every function.
#pragma once

#include <cstdint>

#include "app/windows/WindowRegistry.h"
#include "platform/ui/drawing/Regions.h"
#include "ui/libraries/ListWindow.h"

extern const ListWindowKind kTableLibrary;
// The row Cut, Copy and Duplicate act on.
extern int32_t gSelectedTable;

bool LayoutTableLibrary();
// The list with a row per Table, bulleted where used, row 0 selected, and the first title.
void CreateTableLibraryList();
void DrawTableLibrary(RgnHandle visible);
bool TableLibraryClickLoop();
void TableLibraryClick();
// A new Table "Table n", made the edited one and shown in the Table editor (the New button and
// the pop-ups' "New Table..."); false when none was made (alert 28 for a full library, or the
// memory alert).
bool TableLibraryNew();
// The only Table is never cut (alert 81); a used one goes only after its question is answered
// "Remove", and every reference above it moves down one.
void TableLibraryCut();
void TableLibraryCopy();
void TableLibraryPaste();
void TableLibraryDuplicate();

// Table `row` (0-based) dropped on `pane` of the Zone editor (the shown zone's field of that
// pane) or of the Controller editor (pane 10, a modulator's wave Table with waveform Table, or
// pane 12, its rate curve): the field, the bullets of the old and the new row and the pane's
// text. Any other window, pane or row does nothing.
void AssignTableToZone(WindowNumber window, int16_t pane, int32_t row);
// Rewrites the row of the Table at 0-based `table` with or without its bullet; a row outside
// the list does nothing.
void SetTableLibraryRow(int32_t table, bool used);
