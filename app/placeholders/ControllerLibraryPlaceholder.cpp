// The Controller and Parameter Library stand-ins.
#include "app/placeholders/ControllerLibraryPlaceholder.h"

#include "app/placeholders/PlaceholderCalls.h"

// Answers the Controller queries with preset values and logs each of them, while texts written to
// the two lists are kept in arrays without being logged.
bool gPlaceholderControllerUsed = false;
std::string gPlaceholderControllerRows[kMaxControllers];
std::string gPlaceholderParameterRows[32];

bool IsControllerUsed(int32_t number) {
  RecordPlaceholderCall("IsControllerUsed " + std::to_string(number));
  return gPlaceholderControllerUsed;
}

int32_t ControllerLibraryNew() {
  RecordPlaceholderCall("ControllerLibraryNew");
  return -1;
}

void SetControllerLibraryRow(int32_t row, std::string_view text) {
  // Rows count from 0, and the string takes its own copy of the text.
  if (row >= 0 && row < kMaxControllers) gPlaceholderControllerRows[row] = text;
}

void SetParameterLibraryRow(int32_t row, std::string_view text) {
  if (row >= 0 && row < 32) gPlaceholderParameterRows[row] = text;
}
