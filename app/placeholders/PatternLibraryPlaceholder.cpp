// The Pattern Library's stand-ins: a scripted answer and a recorded row.
#include "app/placeholders/PatternLibraryPlaceholder.h"

bool gPlaceholderPatternUsed = false;
std::string gPlaceholderPatternRow;
int32_t gPlaceholderPatternRowIndex = -1;

bool IsPatternUsed(int32_t) { return gPlaceholderPatternUsed; }

void SetPatternLibraryRow(int32_t pattern, const std::string& row) {
  gPlaceholderPatternRowIndex = pattern;
  gPlaceholderPatternRow = row;
}
