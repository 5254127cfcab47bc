// The Zone Library (window 2): the list window of gZones, whose rows are dragged onto the Setup
// window's keys, and the entry points the registry, the Edit menu and other windows call.
// Main thread, every function.
#pragma once

#include <cstdint>
#include <string_view>

#include "data/records/ZoneRecord.h"
#include "platform/ui/drawing/Regions.h"
#include "ui/libraries/ListWindow.h"

extern const ListWindowKind kZoneLibrary;
// The selected row, which Cut, Copy, Duplicate and Find act on.
extern int32_t gSelectedZoneRow;

// The list window's layout, which also registers the drag cursors and starts the keyboard at
// key 36; false when a pane could not be allocated.
bool LayoutZoneLibrary();
// Start-up, after the default zone exists: the list with row 0 selected.
void CreateZoneLibraryList();
void DrawZoneLibrary(RgnHandle visible);
bool ZoneLibraryClickLoop();
// Pane 2: select; a double click shows the zone in the Zone editor, a row dropped on a key of
// the Setup window maps the zone there.
void ZoneLibraryClick();
// Pane 1: a new zone with the new-zone values, shown in the Zone editor in front.
void ZoneLibraryNew();
// A new zone with the new-zone values as the last one, its row selected and made the zone to
// edit, without showing the editor: its index, or -1 after alert 26 or a failed allocation.
int32_t ZoneLibraryAddZone();
// The Edit commands. A Cut takes the zone off every key of every Preset, lowers the zone
// numbers above it and the links, and hands the record to the retire list.
void ZoneLibraryCut();
void ZoneLibraryCopy();
void ZoneLibraryPaste();
void ZoneLibraryDuplicate();

// A new zone as the New button makes it, then shaped by `shape` before its row is added; false
// with the library full (alert 26) or no memory.
bool ZoneLibraryNewShaped(void (*shape)(ZoneRecord& zone));
// Rewrites row `row` of the list (Mac Roman bytes); a row outside the list does nothing.
void SetZoneLibraryRow(int32_t row, std::string_view bytes);
// Row `row` selected alone, scrolled into view and made gSelectedZoneRow; a row outside the
// library does nothing.
void SelectZoneLibraryRow(int32_t row);
