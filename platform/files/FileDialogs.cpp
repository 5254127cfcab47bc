// The installed file dialogs; without any, every dialog is cancelled.
#include "platform/files/FileDialogs.h"

#include <algorithm>

#include "platform/files/FileErrors.h"
#include "platform/files/FileType.h"

namespace {
// Keeps one table of dialog functions and forwards each request to its entry; a null entry yields
// a default answer, whose `chosen` is false. FileFitsRequest does not use the table and checks a
// file against the request alone.
FileDialogProcs gFileDialogProcs;  // main thread only
}

void SetFileDialogProcs(const FileDialogProcs& procs) { gFileDialogProcs = procs; }

SaveFileAnswer AskSaveFile(const SaveFileRequest& request) {
  return gFileDialogProcs.save ? gFileDialogProcs.save(request) : SaveFileAnswer{};
}

OpenFileAnswer AskOpenFile(const OpenFileRequest& request) {
  return gFileDialogProcs.open ? gFileDialogProcs.open(request) : OpenFileAnswer{};
}

FolderAnswer AskChooseFolder(const FolderRequest& request) {
  return gFileDialogProcs.chooseFolder ? gFileDialogProcs.chooseFolder(request) : FolderAnswer{};
}

// The type is looked up only when the request lists types, and a failed lookup counts as not
// fitting. `fits` runs last, on files whose type has passed.
bool FileFitsRequest(const OpenFileRequest& request, const FileSpec& file) {
  if (!request.fileTypes.empty()) {
    uint32_t type = 0, creator = 0;
    if (GetFileTypeAndCreator(file, type, creator) != kNoErr) return false;
    if (std::find(request.fileTypes.begin(), request.fileTypes.end(), type) == request.fileTypes.end())
      return false;
  }
  return !request.fits || request.fits(file);
}
