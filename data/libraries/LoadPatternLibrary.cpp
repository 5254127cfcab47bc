// Loading a Pattern library file: each Pattern with its element chain; a replace stops the
// engine and points every zone at the new Patterns. A library left empty gets "Simple Pattern".
#include <algorithm>
#include <string>
#include <vector>

#include "data/hooks/DataUiHooks.h"
#include "data/libraries/EditorSelection.h"
#include "data/hooks/EngineAccess.h"
#include "data/libraries/LibraryCommit.h"
#include "data/libraries/LibraryLoadSteps.h"
#include "data/libraries/LibraryLoaders.h"
#include "data/libraries/LibraryRecordReaders.h"
#include "data/libraries/Libraries.h"
#include "data/codecs/MacRoman.h"
#include "data/records/PatternDefaults.h"
#include "data/records/PatternRecord.h"
#include "data/setup/SetupChanged.h"
#include "data/records/ZoneRecord.h"
#include "platform/files/FileErrors.h"

namespace {

// Reads Patterns into fresh records, then appends them or puts them in place of the old ones.
// Zones hold direct pointers into Pattern records, so a replace fetches these again while the
// engine is stopped, and the old records are freed only after that. The element menu is cleared at
// the start and filled again on the way out, also when the count cannot be read.
constexpr int kReadFailedAlert = 19;
constexpr int kPatternsExceedAlert = 60;

// Every zone's Pattern by its number; the pattern play modes keep the number within the count.
void RefetchZonePatterns() {
  for (int32_t z = 0; z < gZoneCount; ++z) {
    ZoneRecord* zone = gZones[z];
    if (!zone) continue;
    zone->play.patternNumber = 0;
    const int32_t mode = zone->play.playMode;
    // With 8 Patterns, a setting of 12 becomes 8 in these two modes; in other modes it stays 12
    // and the zone gets a null Pattern.
    if ((mode == kPlayModePattern || mode == kPlayModePatternCrossfade) &&
        zone->patternSetting > gPatternCount)
      zone->patternSetting = gPatternCount;
    const int32_t n = zone->patternSetting;
    // Settings count from 1, so 3 means gPatterns[2]; 0 gives null, which also covers a clamp to
    // an empty library.
    PatternRecord* pattern = n >= 1 && n <= gPatternCount ? gPatterns[n - 1] : nullptr;
    zone->play.pattern = pattern;
    // Points inside the Pattern record itself, so it has to change together with `pattern`.
    zone->play.patternElements = pattern ? &pattern->firstElement : nullptr;
  }
}

}  // namespace

void LoadPatternLibraryFile() {
  const LibraryKindInfo& kind = KindInfo(LibraryKind::Patterns);
  LibraryFileIn in;
  if (!OpenLibraryForLoad(kind, in)) return;
  ClearElementMenu(gCurrentPattern);
  int32_t n = 0;
  const int countErr = ReadLibraryCount(in, n);
  if (countErr != 0) {
    CloseLibraryFile(in);
    ShowAlert(kReadFailedAlert);
    FillElementMenu(gCurrentPattern);
    return;
  }
  const bool append = AskAppendOrReplace(kind.question);
  if (append && n + gPatternCount > kMaxPatterns) {
    ShowAlert(kPatternsExceedAlert);
    n = kMaxPatterns - gPatternCount;
  }
  // Matters for a replace, where a count beyond the limit is cut without an alert.
  n = std::min(n, kMaxPatterns);
  std::vector<PatternRecord*> read, old;
  const int err = ReadRecords(in, n, ReadPatternRecord, read);
  CloseLibraryFile(in);
  // No alert for a failed allocation, as the memory alert has already been shown. Patterns read
  // before an error are still used.
  if (err != kNoErr && err != kRecordAllocationFailed) ShowAlert(kReadFailedAlert);

  const int32_t oldCount = gPatternCount;
  ++gPatternLibraryChanges;
  bool madeDefault = false;
  if (append) {
    CommitAppend(gPatterns, gPatternCount, read, old);
  } else {
    const bool wasRunning = StopEngineForLoad();
    CommitReplace(gPatterns, gPatternCount, kMaxPatterns, read, old);
    // Has to come before CreateDefaultPattern, which adds its own menu item that this would
    // otherwise be able to delete.
    DeleteLibraryMenuItems(LibraryMenu::Patterns, oldCount);
    // Made before the zones are fetched again, so that they can point at it.
    if (gPatternCount == 0) madeDefault = CreateDefaultPattern();
    RefetchZonePatterns();
    StartEngineAfterLoad(wasRunning);
  }
  FreeRecords(old, FreePattern);

  std::vector<std::string> names;
  for (int32_t i = 0; i < gPatternCount; ++i) {
    names.emplace_back(BoundedField(gPatterns[i]->name));
    // The default Pattern has put its own menu item.
    if (append ? i >= oldCount : !madeDefault) AppendLibraryMenuItem(LibraryMenu::Patterns, names.back());
  }
  gSetupChanged = 1;
  SetLibraryListRows(LibraryKind::Patterns, NameRows(names));
  gCurrentPattern = 0;
  FillElementMenu(0);
  ReshowZoneEditor();
  RedrawDataWindow(DataWindow::PatternLibrary);
  RedrawDataWindow(DataWindow::PatternEditor);
  RedrawDataWindow(DataWindow::MouseControl);
}
