// The installed window services, and the stubs that stand in until the windows exist.
#include "data/hooks/DataUiHooks.h"

#include <cstdio>
#include <string>

#include "data/hooks/AlertTexts.h"

namespace {

// Forwards requests from the data code to whatever window functions are installed, so that code
// can run with or without windows. Each forwarding function tests its own hook in this shared set:
// an installed one is called, and otherwise a question or alert falls back to a stub that prints
// to stderr and returns a fixed answer, while display updates do nothing. They can therefore be
// called before SetDataUiHooks, and a partly filled set works too.
DataUiHooks gDataUiHooks;  // main thread only

// The button label is ignored, as nobody can press it. The precision arguments are needed because
// a string_view need not end in a zero byte.
int StubNoteAlert(std::string_view title, std::string_view text, std::string_view) {
  std::fprintf(stderr, "%.*s %.*s\n", static_cast<int>(title.size()), title.data(),
               static_cast<int>(text.size()), text.data());
  return 1;
}

void StubShowAlert(int code) {
  if (const AlertText* alert = NoteAlertText(code)) {
    StubNoteAlert(alert->title, alert->text, "OK");
    return;
  }
  std::fprintf(stderr, "Alert %d\n", code);
}

// Without windows there is nobody to ask: the default button, "Append"; the Sample Library
// is never asked about.
bool StubAskAppendOrReplace(int kind) { return kind != 6 && kind >= 1 && kind <= 8; }

void StubReportFileError(int err) { std::fprintf(stderr, "File Error! %d\n", err); }

// Without windows the questions take their default buttons: Save, and yes.
int StubAskSaveChanges(std::string_view title, std::string_view text) {
  StubNoteAlert(title, text, "Save");
  return 1;
}

bool StubAskQuestion(int code) {
  if (const AlertText* question = QuestionText(code)) StubNoteAlert(question->title, question->text, "");
  else std::fprintf(stderr, "Question %d\n", code);
  return true;
}

// Nobody to ask: the default button, which changes nothing.
bool StubAskYesNo(std::string_view title, std::string_view text) {
  StubNoteAlert(title, text, "No");
  return false;
}

}  // namespace

// Replaces the whole set, so a hook left empty in `hooks` drops one installed earlier and brings
// back its fallback.
void SetDataUiHooks(const DataUiHooks& hooks) { gDataUiHooks = hooks; }

// Leaves the cursor alone, unlike ShowAlert and the questions below; ShowFileErrorAlert, for one,
// sets the arrow itself first.
int ShowNoteAlert(std::string_view title, std::string_view text, std::string_view button) {
  if (gDataUiHooks.showNoteAlert) return gDataUiHooks.showNoteAlert(title, text, button);
  return StubNoteAlert(title, text, button);
}

void ShowArrowCursor() {
  if (gDataUiHooks.showArrowCursor) gDataUiHooks.showArrowCursor();
}

void ShowWatchCursor() {
  if (gDataUiHooks.showWatchCursor) gDataUiHooks.showWatchCursor();
}

// With a hook installed the cursor is not touched here; only the fallback sets the arrow, and it
// returns -1 rather than the stub alert's 1.
int ShowNotYetAvailable(const FileSpec& file) {
  if (gDataUiHooks.showNotYetAvailable) return gDataUiHooks.showNotYetAvailable(file);
  ShowArrowCursor();
  StubNoteAlert("Not working yet in OSX!", file.name, "OK");
  return -1;
}

void ShowAlert(int code) {
  ShowArrowCursor();
  if (gDataUiHooks.showAlert) gDataUiHooks.showAlert(code);
  else StubShowAlert(code);
}

// True means append. Without a hook, kinds 1 to 5, 7 and 8 give true, while 6 and numbers outside
// 1 to 8, such as 0 or 9, give false.
bool AskAppendOrReplace(int kind) {
  ShowArrowCursor();
  if (gDataUiHooks.askAppendOrReplace) return gDataUiHooks.askAppendOrReplace(kind);
  return StubAskAppendOrReplace(kind);
}

// Unlike ShowFileErrorAlert, this also reports codes outside the message table: without a hook,
// -50 prints "File Error! -50".
void ReportFileError(int err) {
  ShowArrowCursor();
  if (gDataUiHooks.reportFileError) gDataUiHooks.reportFileError(err);
  else StubReportFileError(err);
}

// Without a hook the item is dropped, and nothing replays it when hooks are installed later, so
// menu and list contents have to be sent again then.
void AppendLibraryMenuItem(LibraryMenu menu, std::string_view name) {
  if (gDataUiHooks.appendMenuItem) gDataUiHooks.appendMenuItem(menu, name);
}

void DeleteLibraryMenuItems(LibraryMenu menu, int count) {
  if (gDataUiHooks.deleteMenuItems) gDataUiHooks.deleteMenuItems(menu, count);
}

void SetLibraryListRows(LibraryKind kind, std::span<const std::string> rows) {
  if (gDataUiHooks.setListRows) gDataUiHooks.setListRows(kind, rows);
}

void RedrawDataWindow(DataWindow window) {
  if (gDataUiHooks.redrawWindow) gDataUiHooks.redrawWindow(window);
}

void RefreshSetupRegions() {
  if (gDataUiHooks.refreshSetupRegions) gDataUiHooks.refreshSetupRegions();
}

void SyncZoneEditor() {
  if (gDataUiHooks.syncZoneEditor) gDataUiHooks.syncZoneEditor();
}

void ReshowZoneEditor() {
  if (gDataUiHooks.reshowZoneEditor) gDataUiHooks.reshowZoneEditor();
}

void MarkZonesUsedByPresets() {
  if (gDataUiHooks.markZonesUsedByPresets) gDataUiHooks.markZonesUsedByPresets();
}

void ClearElementMenu(int pattern) {
  if (gDataUiHooks.clearElementMenu) gDataUiHooks.clearElementMenu(pattern);
}

void FillElementMenu(int pattern) {
  if (gDataUiHooks.fillElementMenu) gDataUiHooks.fillElementMenu(pattern);
}

void RebuildSampleList() {
  if (gDataUiHooks.rebuildSampleList) gDataUiHooks.rebuildSampleList();
}

void SampleFileAdded() {
  if (gDataUiHooks.sampleFileAdded) gDataUiHooks.sampleFileAdded();
}

void SetSampleBankItems(std::span<const char* const> items) {
  if (gDataUiHooks.setSampleBankItems) gDataUiHooks.setSampleBankItems(items);
}

int RunSaveBufferDialog(SaveBufferChoiceFilterProc filter) {
  return gDataUiHooks.runSaveBufferDialog ? gDataUiHooks.runSaveBufferDialog(filter) : 0;
}

void LinkSampleFileToPreset(SampleFileRecord* entry, int number, bool ask) {
  if (gDataUiHooks.linkSampleFileToPreset) gDataUiHooks.linkSampleFileToPreset(entry, number, ask);
}

void SetFileMenuItemText(int item, std::string_view text) {
  if (gDataUiHooks.setFileMenuItemText) gDataUiHooks.setFileMenuItemText(item, text);
}

// Without a hook the answer is 1, Save, so a run without windows goes on as if the user had chosen
// to save.
int AskSaveChanges(std::string_view title, std::string_view text) {
  ShowArrowCursor();
  if (gDataUiHooks.askSaveChanges) return gDataUiHooks.askSaveChanges(title, text);
  return StubAskSaveChanges(title, text);
}

bool AskQuestion(int code) {
  ShowArrowCursor();
  if (gDataUiHooks.askQuestion) return gDataUiHooks.askQuestion(code);
  return StubAskQuestion(code);
}

// The fallback answers false, the opposite of AskQuestion's true, so a question asked here should
// be worded so that "no" leaves things as they are.
bool AskYesNo(std::string_view title, std::string_view text) {
  ShowArrowCursor();
  if (gDataUiHooks.askYesNo) return gDataUiHooks.askYesNo(title, text);
  return StubAskYesNo(title, text);
}

void SetSetupWindowTitle(std::string_view title) {
  if (gDataUiHooks.setSetupWindowTitle) gDataUiHooks.setSetupWindowTitle(title);
}

void SetPresetRows(std::span<const std::string> rows, int selected) {
  if (gDataUiHooks.setPresetRows) gDataUiHooks.setPresetRows(rows, selected);
}

void BuildEnvironmentMenu() {
  if (gDataUiHooks.buildEnvironmentMenu) gDataUiHooks.buildEnvironmentMenu();
}

void SelectEnvironment(int32_t index) {
  if (gDataUiHooks.selectEnvironment) gDataUiHooks.selectEnvironment(index);
}

void PlaceToolbar(int32_t left, int32_t top, bool shown) {
  if (gDataUiHooks.placeToolbar) gDataUiHooks.placeToolbar(left, top, shown);
}

// Without a hook both values keep what the caller put in them, so they need a usable value before
// the call.
void GatherToolbarPosition(int32_t& left, int32_t& top) {
  if (gDataUiHooks.toolbarPosition) gDataUiHooks.toolbarPosition(left, top);
}

// The four flags share one type, so a swapped pair still compiles; their order here must match the
// hook's.
void SetOptionsMarks(bool followLayer, bool releaseOnChange, bool writeRecordings,
                     bool lengthInKSamples) {
  if (gDataUiHooks.setOptionsMarks)
    gDataUiHooks.setOptionsMarks(followLayer, releaseOnChange, writeRecordings,
                                 lengthInKSamples);
}

// The array reference fixes the size at kWindowCount entries at compile time. As with the toolbar
// position, the entries stay as the caller set them when no hook is installed.
void GatherWindowPlacements(WindowPlacement (&placements)[kWindowCount]) {
  if (gDataUiHooks.windowPlacements) gDataUiHooks.windowPlacements(placements);
}

void RedrawLibraryFileName(LibraryKind kind) {
  if (gDataUiHooks.redrawLibraryFileName) gDataUiHooks.redrawLibraryFileName(kind);
}

void RedrawAllWindows() {
  if (gDataUiHooks.redrawAllWindows) gDataUiHooks.redrawAllWindows();
}

void ShowZonePanel(int32_t zoneType) {
  if (gDataUiHooks.showZonePanel) gDataUiHooks.showZonePanel(zoneType);
}

void SetPresetRow(int32_t slot, std::string_view row) {
  if (gDataUiHooks.setPresetRow) gDataUiHooks.setPresetRow(slot, row);
}

void ShowStatusRange() {
  if (gDataUiHooks.showStatusRange) gDataUiHooks.showStatusRange();
}

void DrawStatusLine() {
  if (gDataUiHooks.drawStatusLine) gDataUiHooks.drawStatusLine();
}

void RebuildSnapSetMenuItems() {
  if (gDataUiHooks.rebuildSnapSetMenu) gDataUiHooks.rebuildSnapSetMenu();
}
