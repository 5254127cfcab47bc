// Installs the alerts and the registry's hooks in place of the stand-ins of data/ and engine/.
#include "app/WindowServices.h"

#include <string>
#include <string_view>

#include "app/alerts/Alerts.h"
#include "app/menus/MenuHooks.h"
#include "app/windows/ListWindowHooks.h"
#include "app/windows/PresetsWindowHooks.h"
#include "app/windows/RegistryHooks.h"
#include "app/windows/SampleLibraryHooks.h"
#include "app/windows/SetupWindowHooks.h"
#include "app/windows/ZoneEditorHooks.h"
#include "app/windows/StatusWindowHooks.h"
#include "data/hooks/DataUiHooks.h"
#include "data/records/Memory.h"
#include "engine/memory/AudioMemory.h"
#include "platform/ui/drawing/Cursors.h"

namespace {

// This number and the next must match rows of the note alert table in AlertTables.cpp. Renumbering
// a row there without changing it here makes the alert silently vanish, because an unknown code
// shows nothing.
constexpr int kNotEnoughMemoryAlert = 7;
constexpr int kNotYetAvailableAlert = 110;

// A string_view need not end in a zero byte, so the text is copied into a string before c_str() is
// taken from it.
std::string Text(std::string_view s) { return std::string(s); }

int NoteAlert(std::string_view title, std::string_view text, std::string_view button) {
  const std::string label = Text(button);
  // An empty button label becomes null, which RunNoteAlert turns into "OK"; passing the empty text
  // on would give a button without a label. The temporary strings live until the call returns.
  return RunNoteAlert(Text(title).c_str(), Text(text).c_str(), label.empty() ? nullptr : label.c_str());
}

// The file is ignored and the result is -1 every time, once the alert has been dismissed.
int NotYetAvailable(const FileSpec&) {
  NoteAlertByCode(kNotYetAvailableAlert);
  return -1;
}

// Returns the raw item, 1 for Save, 2 for Cancel and 3 for Don't save, so the caller can tell the
// two refusals apart.
int SaveChanges(std::string_view title, std::string_view text) {
  return RunSaveChangesAlert(Text(title).c_str(), Text(text).c_str());
}

void AllocationFailed() { NoteAlertByCode(kNotEnoughMemoryAlert); }

void ShowAudioMemoryAlert(int32_t code) { NoteAlertByCode(code); }

}  // namespace

void InstallWindowServices() {
  DataUiHooks hooks;
  hooks.showNoteAlert = NoteAlert;
  hooks.showArrowCursor = InitCursor;
  hooks.showWatchCursor = SetWatchCursor;
  hooks.showNotYetAvailable = NotYetAvailable;
  hooks.showAlert = NoteAlertByCode;
  hooks.askAppendOrReplace = LoadLibraryQuestionByKind;
  hooks.reportFileError = FileErrorByCode;
  hooks.askSaveChanges = SaveChanges;
  hooks.askQuestion = QuestionByCode;
  // The Fill functions receive the same structure, so what they write lands on top of the
  // assignments above.
  FillRegistryHooks(hooks);
  FillMenuHooks(hooks);
  FillListWindowHooks(hooks);
  FillPresetsWindowHooks(hooks);
  // These members are copied now; a later change to the source structures does not reach the
  // installed hooks.
  hooks.refreshSetupRegions = gSetupWindowHooks.refreshSetupRegions;
  hooks.setSetupWindowTitle = gSetupWindowHooks.setSetupWindowTitle;
  hooks.syncZoneEditor = gZoneEditorHooks.syncZoneEditor;
  hooks.showZonePanel = gZoneEditorHooks.showZonePanel;
  hooks.reshowZoneEditor = gZoneEditorHooks.reshowZoneEditor;
  hooks.drawStatusLine = gStatusWindowHooks.drawStatusLine;
  hooks.showStatusRange = gStatusWindowHooks.showStatusRange;
  hooks.rebuildSampleList = gSampleLibraryHooks.rebuildList;
  hooks.sampleFileAdded = gSampleLibraryHooks.fileAdded;
  // Handed over in one piece, only after every member above has been set.
  SetDataUiHooks(hooks);
  SetAllocationFailureAlert(AllocationFailed);
  SetAudioMemoryAlert(ShowAudioMemoryAlert);
}
