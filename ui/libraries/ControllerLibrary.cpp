// The Controller Library's kind: its records, rows, rules and entry points.
#include "ui/libraries/ControllerLibrary.h"

#include <atomic>
#include <cstdio>
#include <cstring>

#include "app/alerts/Alerts.h"
#include "app/InitWindows.h"
#include "app/drags/DragTrackers.h"
#include "app/windows/WindowActions.h"
#include "data/codecs/MacRoman.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/libraries/RelinkReferences.h"
#include "data/records/BuiltinTables.h"
#include "data/records/ControllerDefaults.h"
#include "data/records/ControllerNames.h"
#include "data/records/ControllerRecord.h"
#include "data/records/PresetRecord.h"
#include "data/records/TableRecord.h"
#include "platform/ui/drawing/Ports.h"
#include "ui/libraries/ControllerRenumbering.h"
#include "ui/setup/ControllerRouting.h"
#include "ui/setup/ParameterSlots.h"

// Supplies the shared list window code with what is particular to Controllers. The
// kControllerLibrary table gathers the records, counters and callbacks; the entry points for
// layout, drawing, clicks and editing pass it to the list code, which works through those
// callbacks. Indexes into gControllers count from 0, while Controller numbers and gControllerNames
// count from 1, so index + 1 marks each crossing between them. IsControllerUsed is the common test
// behind the Used callback and the refusal to cut.
int32_t gSelectedController = 0;

namespace {

constexpr int16_t kPicture = 182;
constexpr int kFullAlert = 30;
constexpr int kUsedAlert = 82;
constexpr int kVoicesPlayingAlert = 80;
constexpr int16_t kFirstControllerPane = 119;
constexpr int16_t kLastControllerPane = 134;
constexpr int16_t kEditorNumberPane = 1;

ListWindowState gControllerList;

// An index outside the array gives null here and is ignored by PutRecord.
void* RecordAt(int32_t i) { return i >= 0 && i < kMaxControllers ? gControllers[i] : nullptr; }
void PutRecord(int32_t i, void* r) {
  if (i >= 0 && i < kMaxControllers) gControllers[i] = static_cast<ControllerRecord*>(r);
}
char* NameOf(void* r) { return static_cast<ControllerRecord*>(r)->name; }
bool Used(int32_t i) { return IsControllerUsed(i + 1); }

void FillNew(void* record, int32_t index) {
  auto& c = *static_cast<ControllerRecord*>(record);
  // Room for the longest result: 8 characters of text, 11 of an int and the closing zero. Index 4
  // gives "Control 5".
  char name[24];
  std::snprintf(name, sizeof name, "Control %d", static_cast<int>(index + 1));
  SetField(c.name, name);
  c.kind = kControllerMidiSource;
  c.source = kNewControllerSource;
  c.waveform = kWaveformTable;
  c.rate = kNewControllerRate;
  c.waveTableNumber = 1;
  c.steppedTableNumber = 1;
  // Number and pointer of a Table go together: both slots start at Table 1, so they share one
  // pointer.
  c.waveTable = TableRecordOf(1);
  c.steppedTable = c.waveTable;
  c.rateCurve = gDefaultTable.values;
  c.id = UnusedControllerId();
}

void RelinkCopy(void* record) {
  auto& c = *static_cast<ControllerRecord*>(record);
  // The copy arrives with its original's id, so it needs one of its own to stay distinct; after
  // that its references are linked again.
  c.id = UnusedControllerId();
  uint32_t problems = 0;
  RelinkController(c, problems);
}

// Refuses with an alert while a Preset or a Controller input still refers to the Controller, so
// that a cut leaves no reference to the removed record.
bool MayCut(int32_t index) {
  if (!IsControllerUsed(index + 1)) return true;
  NoteAlertByCode(kUsedAlert);
  return false;
}

void RenumberHeld(int32_t index) { RenumberAfterControllerCutHeld(index + 1); }

void InvalidateEditor() {
  const WindowSlot& editor = gWindows[kControllerEditorWindow];
  if (editor.open != 0) InvalWindow(editor.window);
}

// Read from the name table, not the record, so ShowAdded and ShowCut must keep that table in step.
std::string MenuName(int32_t index) { return std::string(BoundedField(gControllerNames[index + 1])); }

void ShowAdded(int32_t index, bool made) {
  SetField(gControllerNames[index + 1], BoundedField(gControllers[index]->name));
  // Without `made` only the name and the editor's picture are refreshed; with it the editor also
  // comes to the front, and if already open its number pane moves to the new Controller.
  if (!made) {
    InvalidateEditor();
    return;
  }
  if (gWindows[kControllerEditorWindow].open != 0)
    if (Pane* number = PaneOf(kControllerEditorWindow, kEditorNumberPane)) number->value = index + 1;
  InvalidateEditor();
  ShowWindowInFront(kControllerEditorWindow);
}

// The names other windows show move down with their Controllers.
void ShowCut(int32_t index) {
  // Expects gControllerCount to be the count after the cut. When index 1 of 5 is cut the count is
  // 4: names 3, 4 and 5 move to 2, 3 and 4, and entry 5 is then cleared.
  for (int32_t n = index + 1; n <= gControllerCount; ++n) std::memcpy(gControllerNames[n], gControllerNames[n + 1], kControllerNameSize);
  std::memset(gControllerNames[gControllerCount + 1], 0, kControllerNameSize);
  RebuildParameterSlots();
  InvalidateEditor();
}

void Drop(int32_t row, bool voicesSounded) {
  // Tested before the voices, so a drop outside the Setup window's Controller panes ends without
  // an alert.
  if (gDropWindow != kSetupWindow || gDropPane < kFirstControllerPane || gDropPane > kLastControllerPane) return;
  if (voicesSounded) {
    NoteAlertByCode(kVoicesPlayingAlert);
    return;
  }
  // The assignment runs with the Setup window as the port; the caller's port is put back
  // afterwards.
  const WindowRef previous = GetPort();
  SetPort(gWindows[kSetupWindow].window);
  AssignControllerToSlot(static_cast<int16_t>(gDropPane), row);
  SetPort(previous);
}

bool IsInputOf(const ControllerRecord& c, int32_t number, const ControllerRecord* used) {
  const auto names = [&](const ControllerRecord* input, int32_t inputNumber) {
    // Pointer or number alone is enough for a match. The null test matters because `used` may
    // itself be null, and every empty input would then match it.
    return (input != nullptr && input == used) || inputNumber == number;
  };
  return names(c.rateInput, c.rateInputNumber) || names(c.amountInput, c.amountInputNumber) ||
         names(c.tableSelectInput, c.tableSelectInputNumber);
}

}  // namespace

// Filled by position. Used and MayCut have the same signature, so the compiler would not notice
// them swapped.
const ListWindowKind kControllerLibrary = {
    kControllerLibraryWindow, kControllerEditorWindow, LibraryKind::Controllers, kPicture,
    kMaxControllers, kFullAlert, true, LibraryMenu::Controllers, sizeof(ControllerRecord),
    &gControllerList, &gSelectedController, &gEditedController, &gControllerLibraryChanges,
    ControllerLibraryClickLoop, TrackControllerDrag, &gControllerCount, RecordAt, PutRecord, NameOf, MenuName, Used,
    FillNew, RelinkCopy, MayCut, RenumberHeld, ShowAdded, ShowCut, Drop,
};

bool LayoutControllerLibrary() { return LayoutListWindow(kControllerLibrary); }
void CreateControllerLibraryList() { CreateListWindowList(kControllerLibrary); }
void DrawControllerLibrary(RgnHandle) { DrawListWindow(kControllerLibrary); }
bool ControllerLibraryClickLoop() { return ListWindowClickLoop(kControllerLibrary); }
void ControllerLibraryClick() { ListWindowClick(kControllerLibrary); }

int32_t ControllerLibraryNew() {
  // Success is read from the count: if it grows from 7 to 8, the new Controller has index 7. If it
  // does not grow the result is -1.
  const int32_t before = gControllerCount;
  ListWindowNew(kControllerLibrary);
  return gControllerCount > before ? gControllerCount - 1 : -1;
}

void ControllerLibraryCut() { ListWindowCut(kControllerLibrary); }
void ControllerLibraryCopy() { ListWindowCopy(kControllerLibrary); }
void ControllerLibraryPaste() { ListWindowPaste(kControllerLibrary); }
void ControllerLibraryDuplicate() { ListWindowDuplicate(kControllerLibrary); }

bool IsControllerUsed(int32_t number) {
  // The second upper bound keeps gControllers[number - 1] inside the array whatever the count
  // says.
  if (number < 1 || number > gControllerCount || number > kMaxControllers) return false;
  PresetRecord* records[kMaxPresets + 2];
  const int count = DistinctPresetRecords(records);
  for (int i = 0; i < count; ++i)
    for (const auto& layer : records[i]->parameterController)
      for (int16_t c : layer)
        if (c == number) return true;
  const ControllerRecord* used = gControllers[number - 1];
  // The Controller itself is not skipped, so one that feeds its own input counts as used.
  for (int32_t i = 0; i < gControllerCount && i < kMaxControllers; ++i)
    if (gControllers[i] != nullptr && IsInputOf(*gControllers[i], number, used)) return true;
  return false;
}

void SetControllerLibraryRow(int32_t row, std::string_view text) {
  const ListRef l = gControllerList.list;
  // Checked against the list's own rows, not gControllerCount; a row the list does not have is
  // ignored.
  if (row >= 0 && row < ListRowCount(l)) SetListCellText(l, static_cast<int16_t>(row), text);
}
