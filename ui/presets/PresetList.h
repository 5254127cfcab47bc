// The Presets window (window 8): its 32 panes, the list of the 128 Preset slots in pane 1, the
// rows the data side and the commands write, and the click that makes a stored Preset current.
// Main thread, every function.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/setup/PresetRows.h"
#include "platform/ui/controls/Lists.h"
#include "platform/ui/drawing/Regions.h"
#include "platform/ui/UiTypes.h"

constexpr int16_t kPresetListPane = 1;

extern ListRef gPresetList;
// The row of the list's last click (0-based slot), which Select and Delete act on.
extern int32_t gPresetListCell;

// The 32 panes: state 0, value 0, no string table, 10-pixel condensed Monaco; pane 1 the list
// with PresetListClick. False when the panes cannot be allocated.
bool LayoutPresetList();
// Start-up: the list with row 0 for Preset 1 and rows 1..127 empty, row 0 selected.
void CreatePresetList();
// Window 8's port made current with pane 1's font, size and face; the previous port.
WindowRef FocusPresetList();
void DrawPresetList(RgnHandle visible);
// The list's click loop: the first call arms, the next one takes the clicked row as
// gClickedPresetRow, sets its sample-file mode by the mouse (SetPresetSampleMode) and ends
// the tracking.
bool PresetListClickLoop();
// Pane 1: the click in the list; a double click makes the row's Preset the current one, asking
// question 12 for an empty slot and question 43 for unstored edits first.
void PresetListClick();

// Preset menu item 1, on the last clicked row: question 12 for an empty slot, question 43 for
// unstored edits, then the slot's stored copy becomes the working copy (its own row too,
// which drops the edits).
void SelectPresetAtClick();

// Row `slot` (0..127) written from gPresets[slot] as `writer` writes it; others ignored.
void WritePresetRow(int32_t slot, PresetRowWriter writer);
// The data side's rows: one row, and all 128 with `selected` selected.
void SetPresetListRow(int32_t slot, std::string_view row);
void SetPresetListRows(std::span<const std::string> rows, int selected);
// Row `row` selected alone and scrolled into view; deselected; the selected row (-1 for none).
void SelectPresetRow(int32_t row);
void DeselectPresetRow(int32_t row);
int32_t SelectedPresetRow();
// The rows' texts (tests and the in-process checks).
std::vector<std::string> PresetListRows();
