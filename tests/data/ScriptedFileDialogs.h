// A scripted stand-in for the save and open dialogs: tests queue the answers and read back
// the requests the code made.
#pragma once

#include <deque>
#include <vector>

#include "platform/files/FileDialogs.h"

struct ScriptedFileDialogs {
  std::deque<SaveFileAnswer> saveAnswers;  // taken in order; none left answers "cancelled"
  std::deque<OpenFileAnswer> openAnswers;
  std::vector<SaveFileRequest> saveRequests;
  std::vector<OpenFileRequest> openRequests;
};

// Installs the double (cleared) for the life of the returned object's scope.
class ScopedScriptedDialogs {
public:
  ScopedScriptedDialogs();
  ~ScopedScriptedDialogs();
  ScriptedFileDialogs& operator*();
  ScriptedFileDialogs* operator->();
};
