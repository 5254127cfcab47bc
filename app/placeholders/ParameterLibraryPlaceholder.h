// Stand-in for what the Parameter Library window will hold: the texts of its list rows. Tests
// read the rows. Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The last text written into each row of the list (Mac Roman).
extern std::string gPlaceholderParameterRows[32];

// Rewrites a row of the Parameter Library's list; a row outside the list does nothing.
void SetParameterLibraryRow(int32_t row, std::string_view text);
