// The Parameter Library stand-in.
#include "app/placeholders/ParameterLibraryPlaceholder.h"

// Keeps the latest text of rows 0 to 31; other rows are ignored.
std::string gPlaceholderParameterRows[32];

void SetParameterLibraryRow(int32_t row, std::string_view text) {
  if (row >= 0 && row < 32) gPlaceholderParameterRows[row] = text;
}
