// Window services that record instead of showing.
#include "RecordingDataUi.h"

#include <algorithm>

namespace {

// Every hook below writes here and the scope object only hands out its address, so two scopes
// alive at once would share, and clear, the same record.
RecordedDataUi gUi;

int Note(std::string_view title, std::string_view text, std::string_view) {
  gUi.notes.emplace_back(std::string(title), std::string(text));
  return 1;
}
void Alert(int code) { gUi.alerts.push_back(code); }
bool Ask(int kind) {
  gUi.questions.push_back(kind);
  // The question is already recorded, so it shows even when no answer was queued; front() on an
  // empty deque would be undefined.
  if (gUi.appendAnswers.empty()) return true;
  const bool answer = gUi.appendAnswers.front();
  gUi.appendAnswers.pop_front();
  return answer;
}
void FileError(int err) { gUi.fileErrors.push_back(err); }
void Append(LibraryMenu menu, std::string_view name) { gUi.menus[menu].emplace_back(name); }
void Delete(LibraryMenu menu, int count) {
  auto& items = gUi.menus[menu];
  // Items leave from the front, the first appended going first. The count is capped at what is
  // there: deleting 5 from a menu of 3 erases 3 instead of running past the end.
  items.erase(items.begin(), items.begin() + std::min<size_t>(items.size(), static_cast<size_t>(count)));
}
void Rows(LibraryKind kind, std::span<const std::string> rows) {
  gUi.rows[kind].assign(rows.begin(), rows.end());
}
void Sync() { ++gUi.syncZoneEditor; }
void Mark() { ++gUi.markZonesUsed; }
void Redraw(DataWindow window) { gUi.redrawn.push_back(window); }
void Rebuild() { ++gUi.rebuildSampleList; }
void Banks(std::span<const char* const> items) { gUi.bankItems.assign(items.begin(), items.end()); }
int SaveChanges(std::string_view title, std::string_view) {
  gUi.saveQuestions.emplace_back(title);
  if (gUi.saveAnswers.empty()) return 1;
  const int answer = gUi.saveAnswers.front();
  gUi.saveAnswers.pop_front();
  return answer;
}

void PresetRows(std::span<const std::string> rows, int) {
  gUi.presetRows.assign(rows.begin(), rows.end());
}
void PresetRowAt(int32_t slot, std::string_view row) {
  // Stores only into rows that the last PresetRows call set up: after three rows, slot 3 or -1 is
  // ignored and the list does not grow.
  if (slot >= 0 && static_cast<size_t>(slot) < gUi.presetRows.size()) gUi.presetRows[slot] = row;
}
bool YesNo(std::string_view title, std::string_view text) {
  gUi.yesNoQuestions.push_back(std::string(title) + " " + std::string(text));
  if (gUi.yesNoAnswers.empty()) return false;
  const bool answer = gUi.yesNoAnswers.front();
  gUi.yesNoAnswers.pop_front();
  return answer;
}

}  // namespace

ScopedRecordingDataUi::ScopedRecordingDataUi() {
  // Resets the scripted answers along with the record, so a test must queue its answers after
  // constructing the scope.
  gUi = RecordedDataUi{};
  DataUiHooks hooks;
  hooks.showNoteAlert = Note;
  hooks.showAlert = Alert;
  hooks.askAppendOrReplace = Ask;
  hooks.reportFileError = FileError;
  hooks.appendMenuItem = Append;
  hooks.deleteMenuItems = Delete;
  hooks.setListRows = Rows;
  hooks.syncZoneEditor = Sync;
  hooks.markZonesUsedByPresets = Mark;
  hooks.redrawWindow = Redraw;
  hooks.rebuildSampleList = Rebuild;
  hooks.setSampleBankItems = Banks;
  hooks.askSaveChanges = SaveChanges;
  hooks.askYesNo = YesNo;
  hooks.setPresetRows = PresetRows;
  hooks.setPresetRow = PresetRowAt;
  SetDataUiHooks(hooks);
}

// Goes back to default hooks rather than to those installed before, so scopes should follow each
// other, not nest.
ScopedRecordingDataUi::~ScopedRecordingDataUi() { SetDataUiHooks(DataUiHooks{}); }

RecordedDataUi* ScopedRecordingDataUi::operator->() { return &gUi; }
