// The Controller Library's used marks.
#include "ui/setup/ControllerMarks.h"

#include <string>

#include "data/codecs/MacRoman.h"
#include "data/libraries/Libraries.h"
#include "data/records/ControllerRecord.h"
#include "ui/libraries/ControllerLibrary.h"

namespace {

// Rewrites single rows of the Controller Library so that a leading bullet shows which Controllers
// are in use. Both entry points go through WriteRow, which turns the 1-based number into row
// number - 1 and leaves the list alone when RecordOf finds no record.
const ControllerRecord* RecordOf(int32_t number) {
  return number >= 1 && number <= gControllerCount && number <= kMaxControllers ? gControllers[number - 1] : nullptr;
}

void WriteRow(int32_t number, bool used) {
  const ControllerRecord* c = RecordOf(number);
  if (c == nullptr) return;
  SetControllerLibraryRow(number - 1, std::string(used ? "\xa5 " : "  ") + std::string(BoundedField(c->name)));
}

}  // namespace

void UnmarkControllerIfUnused(int32_t number) {
  if (RecordOf(number) != nullptr && !IsControllerUsed(number)) WriteRow(number, false);
}

void UpdateControllerLibraryMarks(int32_t oldNumber, int32_t newNumber) {
  // Unmarking comes first, so when both numbers are equal the row still ends up marked.
  UnmarkControllerIfUnused(oldNumber);
  WriteRow(newNumber, true);
}
