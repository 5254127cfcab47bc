// The Pattern Library's stand-ins: a scripted answer and a recorded row (kept, and noted with
// the placeholder calls).
#include "app/placeholders/PatternLibraryPlaceholder.h"

#include "app/placeholders/PlaceholderCalls.h"

#include "app/alerts/Alerts.h"
#include "app/menus/PopupMenus.h"
#include "data/codecs/MacRoman.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/records/Memory.h"
#include "data/records/PatternDefaults.h"
#include "data/records/PatternRecord.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/controls/Menus.h"

// Scripts whether a Pattern counts as used, keeps the last row written, and does the data side of
// New. A new Pattern is filled in first, then entered in the library under the engine lock, and
// after that shown in the menu and made current.
bool gPlaceholderPatternUsed = false;
std::string gPlaceholderPatternRow;
int32_t gPlaceholderPatternRowIndex = -1;

bool IsPatternUsed(int32_t) { return gPlaceholderPatternUsed; }

void SetPatternLibraryRow(int32_t pattern, const std::string& row) {
  gPlaceholderPatternRowIndex = pattern;
  gPlaceholderPatternRow = row;
  RecordPlaceholderCall("SetPatternLibraryRow " + std::to_string(pattern) + " " + row);
}

bool PatternLibraryNew() {
  constexpr int kLibraryFullAlert = 25;
  RecordPlaceholderCall("PatternLibraryNew");
  // A full library and a failed allocation both leave this null, so both end in the same alert
  // with the library unchanged.
  auto* pattern = gPatternCount < kMaxPatterns ? static_cast<PatternRecord*>(AllocClear(sizeof(PatternRecord))) : nullptr;
  if (pattern == nullptr) {
    NoteAlertByCode(kLibraryFullAlert);
    return false;
  }
  InitNewPattern(*pattern, gPatternCount + 1);
  {
    // Pointer and count change in one hold, so code taking the same lock never sees one without
    // the other.
    EngineLockHold hold;
    gPatterns[gPatternCount++] = pattern;
  }
  ++gPatternLibraryChanges;
  AppendMenuItemText(kPatternMenuId, BoundedField(pattern->name));
  gCurrentPattern = gPatternCount - 1;
  return true;
}
