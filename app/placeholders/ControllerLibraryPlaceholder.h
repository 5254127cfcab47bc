// Stand-ins for what the Controller and Parameter Library windows will answer and hold: whether
// a Controller is in use, a new Controller made from a pop-up, and the texts of their list rows.
// Tests script the answers and read the rows. Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/libraries/Libraries.h"

// The answer IsControllerUsed gives for every Controller.
extern bool gPlaceholderControllerUsed;
// The last text written into each row of the two lists (Mac Roman).
extern std::string gPlaceholderControllerRows[kMaxControllers];
extern std::string gPlaceholderParameterRows[32];

// Whether Controller `number` (1-based) drives something; records its call.
bool IsControllerUsed(int32_t number);
// A new Controller, made the edited one; returns its 0-based index, or -1 when none was made
// (the stand-in records its call and makes none).
int32_t ControllerLibraryNew();
// Rewrites a row of the Controller Library's and of the Parameter Library's list; a row
// outside the list does nothing.
void SetControllerLibraryRow(int32_t row, std::string_view text);
void SetParameterLibraryRow(int32_t row, std::string_view text);
