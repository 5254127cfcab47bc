// The save and open dialogs as the file code asks for them, without any toolkit: the window
// layer installs the real dialogs, tests install a scripted double. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SaveFileRequest {
  std::string title;         // UTF-8
  std::string proposedName;  // UTF-8
  std::string folder;        // where the dialog starts; empty = the dialog's own choice
  uint32_t fileType = 0;
};

struct SaveFileAnswer {
  bool chosen = false;     // false: cancelled or failed
  std::string path;        // absolute path of the chosen file
  bool replacing = false;  // the user agreed to replace an existing file
};

struct OpenFileRequest {
  std::string title;  // UTF-8
  bool several = false;
};

struct OpenFileAnswer {
  bool chosen = false;
  std::vector<std::string> paths;  // absolute paths, in the order chosen
};

struct FileDialogProcs {
  SaveFileAnswer (*save)(const SaveFileRequest&) = nullptr;
  OpenFileAnswer (*open)(const OpenFileRequest&) = nullptr;
};

// Installs the dialogs; a null member answers "cancelled".
void SetFileDialogProcs(const FileDialogProcs& procs);

SaveFileAnswer AskSaveFile(const SaveFileRequest& request);
OpenFileAnswer AskOpenFile(const OpenFileRequest& request);
