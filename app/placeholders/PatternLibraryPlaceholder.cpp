// The Pattern Library's stand-ins: a scripted answer and a recorded row (kept, and noted with
// the placeholder calls).
#include "app/placeholders/PatternLibraryPlaceholder.h"

#include "app/placeholders/PlaceholderCalls.h"

bool gPlaceholderPatternUsed = false;
std::string gPlaceholderPatternRow;
int32_t gPlaceholderPatternRowIndex = -1;

bool IsPatternUsed(int32_t) { return gPlaceholderPatternUsed; }

void SetPatternLibraryRow(int32_t pattern, const std::string& row) {
  gPlaceholderPatternRowIndex = pattern;
  gPlaceholderPatternRow = row;
  RecordPlaceholderCall("SetPatternLibraryRow " + std::to_string(pattern) + " " + row);
}
