// The scripted dialogs behind the platform dialog interface.
#include "ScriptedFileDialogs.h"

namespace {

ScriptedFileDialogs gScripted;

SaveFileAnswer ScriptedSave(const SaveFileRequest& request) {
  // Recorded before the answers are looked at, so a dialog that ends as cancelled still leaves its
  // request for the test to read.
  gScripted.saveRequests.push_back(request);
  if (gScripted.saveAnswers.empty()) return SaveFileAnswer{};
  SaveFileAnswer answer = gScripted.saveAnswers.front();
  gScripted.saveAnswers.pop_front();
  return answer;
}

OpenFileAnswer ScriptedOpen(const OpenFileRequest& request) {
  gScripted.openRequests.push_back(request);
  if (gScripted.openAnswers.empty()) return OpenFileAnswer{};
  OpenFileAnswer answer = gScripted.openAnswers.front();
  gScripted.openAnswers.pop_front();
  return answer;
}

}  // namespace

ScopedScriptedDialogs::ScopedScriptedDialogs() {
  // Unused answers from an earlier test go too, so answers must be queued after this object
  // exists.
  gScripted = ScriptedFileDialogs{};
  SetFileDialogProcs(FileDialogProcs{ScriptedSave, ScriptedOpen});
}

// Default procs come back, not the ones replaced, so an inner scope would disable an outer one.
ScopedScriptedDialogs::~ScopedScriptedDialogs() { SetFileDialogProcs(FileDialogProcs{}); }

ScriptedFileDialogs& ScopedScriptedDialogs::operator*() { return gScripted; }
ScriptedFileDialogs* ScopedScriptedDialogs::operator->() { return &gScripted; }
