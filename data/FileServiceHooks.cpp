// Stand-ins for the alerts the file code shows, replaced by the installed hooks.
#include "data/FileServiceHooks.h"

#include <cstdio>
#include <string>

namespace {

FileServiceHooks gFileServiceHooks;  // main thread only

int NoteAlertToStderr(std::string_view title, std::string_view text, std::string_view) {
  std::fprintf(stderr, "%.*s %.*s\n", static_cast<int>(title.size()), title.data(),
               static_cast<int>(text.size()), text.data());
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

int ShowNotYetAvailable(const FileSpec& file) {
  if (gFileServiceHooks.showNotYetAvailable) return gFileServiceHooks.showNotYetAvailable(file);
  ShowArrowCursor();
  NoteAlertToStderr("Not working yet in OSX!", file.name, "OK");
  return -1;
}
