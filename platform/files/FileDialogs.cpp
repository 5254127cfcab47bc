// The installed file dialogs; without any, every dialog is cancelled.
#include "platform/files/FileDialogs.h"

namespace {
FileDialogProcs gFileDialogProcs;  // main thread only
}

void SetFileDialogProcs(const FileDialogProcs& procs) { gFileDialogProcs = procs; }

SaveFileAnswer AskSaveFile(const SaveFileRequest& request) {
  return gFileDialogProcs.save ? gFileDialogProcs.save(request) : SaveFileAnswer{};
}

OpenFileAnswer AskOpenFile(const OpenFileRequest& request) {
  return gFileDialogProcs.open ? gFileDialogProcs.open(request) : OpenFileAnswer{};
}
