// The user's copies of the colour tables in the preferences folder: read over the program's
// palette at start-up, written back whole when a colour picker changes an entry. Main thread.
#pragma once

enum class ColourTableKind { Zones, Controllers };

constexpr const char* kZoneColoursFileName = "Vorn X Zone Colours";
constexpr const char* kControllerColoursFileName = "Vorn X Controller Colours";

// Both tables get the program's palette, then each user copy that is present and reads as a
// whole table replaces its table; a missing or damaged copy leaves the palette.
void ReadColourTables();

// Writes one table to its file through a temporary file exchanged with it. Returns 0 or the
// file result (the old copy is then unchanged).
int WriteColourTable(ColourTableKind kind);
