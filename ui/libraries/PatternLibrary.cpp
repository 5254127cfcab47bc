// The Pattern Library's kind: its records, rows, rules and entry points.
#include "ui/libraries/PatternLibrary.h"

#include <atomic>

#include "app/alerts/Alerts.h"
#include "app/InitWindows.h"
#include "app/drags/DragTrackers.h"
#include "app/windows/WindowActions.h"
#include "data/hooks/DataUiHooks.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/records/PatternDefaults.h"
#include "data/records/ZoneRecord.h"
#include "data/setup/SetupChanged.h"
#include "platform/ui/drawing/Ports.h"
#include "ui/editors/PatternEditorDraw.h"
#include "ui/editors/ZoneEditorSync.h"
#include "ui/editors/ZonePaneDrawing.h"
#include "ui/editors/ZonePatternChoice.h"
#include "ui/libraries/PatternCopies.h"
#include "ui/libraries/PatternCut.h"

int32_t gSelectedPattern = 0;

namespace {

constexpr int16_t kPicture = 148;
constexpr int kFullAlert = 25;
constexpr int kInUseQuestion = 38;
constexpr int16_t kPatternPane = 43;

ListWindowState gPatternList;
// The Pattern a list operation hands to the Pattern editor; made gCurrentPattern, with the
// element menu changed over, by the kind's showAdded and showCut.
int32_t gListEditedPattern = 0;

void* RecordAt(int32_t i) { return i >= 0 && i < kMaxPatterns ? gPatterns[i] : nullptr; }
void PutRecord(int32_t i, void* r) {
  if (i >= 0 && i < kMaxPatterns) gPatterns[i] = static_cast<PatternRecord*>(r);
}
char* NameOf(void* r) { return static_cast<PatternRecord*>(r)->name; }

void FillNew(void* record, int32_t index) { InitNewPattern(*static_cast<PatternRecord*>(record), index + 1); }

// The copy's links were made from the numbers as it was built.
void RelinkCopy(void*) {}

// The element menu shows the current Pattern's elements; it is emptied here, while that
// Pattern's record still exists, since the Cut goes ahead once this answers true.
bool MayCut(int32_t index) {
  if (ZonesPlayPattern(index) && !QuestionByCode(kInUseQuestion)) return false;
  ClearElementMenu(gCurrentPattern);
  return true;
}

void RenumberHeld(int32_t index) { RenumberAfterPatternCutHeld(index); }

// The Pattern editor shows gCurrentPattern: redrawn when open, else brought to the front.
void ShowPatternEditor() {
  if (gWindows[kPatternEditorWindow].open == 0) {
    ShowWindowInFront(kPatternEditorWindow);
    return;
  }
  const WindowRef previous = GetPort();
  SetPort(gWindows[kPatternEditorWindow].window);
  RedrawPatternEditor();
  SetPort(previous);
}

void MakeCurrent(int32_t pattern) {
  ClearElementMenu(gCurrentPattern);
  gCurrentPattern = pattern;
  FillElementMenu(gCurrentPattern);
}

void ShowAdded(int32_t index, bool made) {
  MakeCurrent(index);
  ++gPatternLibraryChanges;
  // New brings a closed editor up; Paste and Duplicate only redraw an open one.
  if (made || gWindows[kPatternEditorWindow].open != 0) ShowPatternEditor();
}

void ShowCut(int32_t) {
  gCurrentPattern = gListEditedPattern;
  FillElementMenu(gCurrentPattern);
  ++gZoneLibraryChanges;
  ShowPatternEditor();
  // The zone to edit is shown again, whatever the Zone editor showed, with its new Pattern.
  gShownZone = gZoneToEdit.load(std::memory_order_acquire) + 1;
  FollowZoneToEdit();
}

void Click(int32_t row, bool doubleClick) {
  if (doubleClick) {
    MakeCurrent(row);
    ShowWindowInFront(kPatternEditorWindow);
    InvalWindow(gWindows[kPatternEditorWindow].window);
    return;
  }
  if (gDropWindow != kZoneEditorWindow || gDropPane != kPatternPane) return;
  const WindowRef previous = GetPort();
  SetPort(gWindows[kZoneEditorWindow].window);
  AssignPatternToZone(kPatternPane, row);
  SetPort(previous);
}

void NoDrop(int32_t, bool) {}

bool Exists(int32_t row) { return row >= 0 && row < gPatternCount && row < kMaxPatterns && gPatterns[row] != nullptr; }

}  // namespace

const ListWindowKind kPatternLibrary = {
    kPatternLibraryWindow, kPatternEditorWindow, LibraryKind::Patterns, kPicture, kMaxPatterns, kFullAlert, true,
    LibraryMenu::Patterns, sizeof(PatternRecord), &gPatternList, &gSelectedPattern, &gListEditedPattern,
    &gPatternLibraryChanges, PatternLibraryClickLoop, TrackPatternDrag, &gPatternCount, RecordAt, PutRecord, NameOf,
    nullptr, IsPatternUsed, FillNew, RelinkCopy, MayCut, RenumberHeld, ShowAdded, ShowCut, NoDrop, RetirePattern,
    nullptr, Click, nullptr, sizeof(PatternCopy), TakePatternCopy, nullptr, MakePatternFromCopy,
};

bool LayoutPatternLibrary() { return LayoutListWindow(kPatternLibrary); }

void CreatePatternLibraryList() {
  CreateListWindowList(kPatternLibrary);
  RebuildListWindowRows(kPatternLibrary);
}

void DrawPatternLibrary(RgnHandle) { DrawListWindow(kPatternLibrary); }
bool PatternLibraryClickLoop() { return ListWindowClickLoop(kPatternLibrary); }
void PatternLibraryClick() { ListWindowClick(kPatternLibrary); }

int32_t PatternLibraryNew() {
  const int32_t before = gPatternCount;
  ListWindowNew(kPatternLibrary);
  return gPatternCount > before ? gPatternCount - 1 : -1;
}

void PatternLibraryCut() { ListWindowCut(kPatternLibrary); }
void PatternLibraryCopy() { ListWindowCopy(kPatternLibrary); }
void PatternLibraryPaste() { ListWindowPaste(kPatternLibrary); }
void PatternLibraryDuplicate() { ListWindowDuplicate(kPatternLibrary); }

bool IsPatternUsed(int32_t pattern) {
  for (int32_t z = 0; z < gZoneCount && z < kMaxZones; ++z) {
    const ZoneRecord* zone = gZones[z];
    if (zone == nullptr || zone->play.type != kZonePlay) continue;
    const int32_t mode = zone->play.playMode;
    if ((mode == kPlayModePattern || mode == kPlayModePatternCrossfade) && zone->patternSetting == pattern + 1)
      return true;
  }
  return false;
}

void AssignPatternToZone(int16_t pane, int32_t row) {
  ZoneRecord* zone = ShownZone();
  if (zone == nullptr || pane != kPatternPane || !Exists(row)) return;
  TakeZonePattern(*zone, pane, row + 1, false);
  gSetupChanged = 1;
}

void SetPatternLibraryRow(int32_t pattern, std::string_view row) {
  const ListRef l = gPatternList.list;
  if (pattern >= 0 && pattern < ListRowCount(l)) SetListCellText(l, static_cast<int16_t>(pattern), row);
}
