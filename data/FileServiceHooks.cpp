// Stand-ins for the services the file code calls, replaced by the installed hooks.
#include "data/FileServiceHooks.h"

#include <cstdio>
#include <string>

namespace {

// Routes the file code's requests for alerts, cursors, dialogs and lists to the installed hooks.
// Each wrapper tests its own hook on every call, so a partly filled set works: the alerts fall
// back to stderr, the dialog to an answer of 0, and the rest to doing nothing.
FileServiceHooks gFileServiceHooks;  // main thread only

int NoteAlertToStderr(std::string_view title, std::string_view text, std::string_view) {
  // The views need not end in a NUL, so their lengths are passed as precision.
  std::fprintf(stderr, "%.*s %.*s\n", static_cast<int>(title.size()), title.data(),
               static_cast<int>(text.size()), text.data());
  // Answers as if the default button had been hit, so callers carry on without a user.
  return 1;
}

}  // namespace

void SetFileServiceHooks(const FileServiceHooks& hooks) { gFileServiceHooks = hooks; }

int ShowNoteAlert(std::string_view title, std::string_view text, std::string_view button) {
  if (gFileServiceHooks.showNoteAlert) return gFileServiceHooks.showNoteAlert(title, text, button);
  return NoteAlertToStderr(title, text, button);
}

void ShowArrowCursor() {
  if (gFileServiceHooks.showArrowCursor) gFileServiceHooks.showArrowCursor();
}

void ShowWatchCursor() {
  if (gFileServiceHooks.showWatchCursor) gFileServiceHooks.showWatchCursor();
}

int ShowNotYetAvailable(const FileSpec& file) {
  if (gFileServiceHooks.showNotYetAvailable) return gFileServiceHooks.showNotYetAvailable(file);
  // Goes through its own hook, so an installed cursor still changes when only the alert is
  // missing.
  ShowArrowCursor();
  NoteAlertToStderr("Not working yet in OSX!", file.name, "OK");
  return -1;
}

void ReportFileError(int code) {
  if (gFileServiceHooks.reportFileError) {
    gFileServiceHooks.reportFileError(code);
    return;
  }
  ShowArrowCursor();
  NoteAlertToStderr("File Error!", std::to_string(code), "OK");
}

int RunSaveBufferDialog(SaveBufferChoiceFilterProc filter) {
  // 0 is also the answer for a dialog that could not be shown.
  return gFileServiceHooks.runSaveBufferDialog ? gFileServiceHooks.runSaveBufferDialog(filter) : 0;
}

void RebuildSampleList() {
  if (gFileServiceHooks.rebuildSampleList) gFileServiceHooks.rebuildSampleList();
}

void LinkSampleFileToPreset(SampleFileRecord* entry, int number, bool ask) {
  if (gFileServiceHooks.linkSampleFileToPreset)
    gFileServiceHooks.linkSampleFileToPreset(entry, number, ask);
}

void SetFileMenuItemText(int item, std::string_view text) {
  if (gFileServiceHooks.setFileMenuItemText) gFileServiceHooks.setFileMenuItemText(item, text);
}
