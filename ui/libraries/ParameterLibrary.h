// The Parameter Library (window 16): the fixed list of the 32 zone parameters from which a
// parameter free on the selected Voice Layer is dragged onto a parameter slot of the Setup
// window. Rows of parameters in a slot carry the bullet and cannot be dragged. Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/controls/Lists.h"
#include "platform/ui/drawing/Regions.h"

constexpr int16_t kParameterListPane = 1;
constexpr int16_t kParameterTitlePane = 2;

bool LayoutParameterLibrary();
// The list with one row per parameter of gParameterTable, marked by its free flag, row 0
// selected.
void CreateParameterLibraryList();
void DrawParameterLibrary(RgnHandle visible);
bool ParameterLibraryClickLoop();
// Pane 1: a row dragged onto a slot pane is assigned there, refused with alert 80 while voices
// sound; a double click does nothing more than a click.
void ParameterLibraryClick();
// Rewrites a row (Mac Roman); a row outside the list does nothing.
void SetParameterLibraryRow(int32_t row, std::string_view text);
// The list and its rows' texts (tests).
ListRef ParameterLibraryList();
std::vector<std::string> ParameterLibraryRows();
