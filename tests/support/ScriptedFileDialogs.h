// A scripted stand-in for the save, open and folder dialogs: tests queue the answers and read back
// the requests the code made. Header only, so every test folder can use it.
#pragma once

#include <deque>
#include <vector>

#include "platform/files/FileDialogs.h"

struct ScriptedFileDialogs {
  std::deque<SaveFileAnswer> saveAnswers;  // taken in order; none left answers "cancelled"
  std::deque<OpenFileAnswer> openAnswers;
  std::deque<FolderAnswer> folderAnswers;
  std::vector<SaveFileRequest> saveRequests;
  std::vector<OpenFileRequest> openRequests;
  std::vector<FolderRequest> folderRequests;
};

inline ScriptedFileDialogs gScriptedFileDialogs;

inline SaveFileAnswer ScriptedSave(const SaveFileRequest& request) {
  gScriptedFileDialogs.saveRequests.push_back(request);
  if (gScriptedFileDialogs.saveAnswers.empty()) return SaveFileAnswer{};
  SaveFileAnswer answer = gScriptedFileDialogs.saveAnswers.front();
  gScriptedFileDialogs.saveAnswers.pop_front();
  return answer;
}

inline OpenFileAnswer ScriptedOpen(const OpenFileRequest& request) {
  gScriptedFileDialogs.openRequests.push_back(request);
  if (gScriptedFileDialogs.openAnswers.empty()) return OpenFileAnswer{};
  OpenFileAnswer answer = gScriptedFileDialogs.openAnswers.front();
  gScriptedFileDialogs.openAnswers.pop_front();
  return answer;
}

inline FolderAnswer ScriptedFolder(const FolderRequest& request) {
  gScriptedFileDialogs.folderRequests.push_back(request);
  if (gScriptedFileDialogs.folderAnswers.empty()) return FolderAnswer{};
  FolderAnswer answer = gScriptedFileDialogs.folderAnswers.front();
  gScriptedFileDialogs.folderAnswers.pop_front();
  return answer;
}

// Installs the double (cleared) for the life of the object's scope.
class ScopedScriptedDialogs {
public:
  ScopedScriptedDialogs() {
    gScriptedFileDialogs = ScriptedFileDialogs{};
    SetFileDialogProcs(FileDialogProcs{ScriptedSave, ScriptedOpen, ScriptedFolder});
  }
  ~ScopedScriptedDialogs() { SetFileDialogProcs(FileDialogProcs{}); }
  ScopedScriptedDialogs(const ScopedScriptedDialogs&) = delete;
  ScopedScriptedDialogs& operator=(const ScopedScriptedDialogs&) = delete;
  ScriptedFileDialogs& operator*() { return gScriptedFileDialogs; }
  ScriptedFileDialogs* operator->() { return &gScriptedFileDialogs; }
};
