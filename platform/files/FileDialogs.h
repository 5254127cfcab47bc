// The save and open dialogs as the file code asks for them, without any toolkit: the window
// layer installs the real dialogs, tests install a scripted double. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/files/FileSpec.h"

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
  std::string folder;    // where the dialog starts; empty = the dialog's own choice
  std::string kindName;  // UTF-8 name of the files listed ("Sample files"); empty = all files
  // A chosen file fits when its type (sidecar or content) is one of `fileTypes` (any type when
  // empty) and `fits` (when set) accepts it; a choice with a file that does not fit is refused
  // and the dialog asks again.
  std::vector<uint32_t> fileTypes;
  std::function<bool(const FileSpec&)> fits;
};

struct OpenFileAnswer {
  bool chosen = false;
  std::vector<std::string> paths;  // absolute paths, in the order chosen
};

struct FolderRequest {
  std::string title;   // UTF-8
  std::string folder;  // where the dialog starts; empty = the dialog's own choice
};

struct FolderAnswer {
  bool chosen = false;
  std::string path;  // absolute path of the chosen folder
};

struct FileDialogProcs {
  SaveFileAnswer (*save)(const SaveFileRequest&) = nullptr;
  OpenFileAnswer (*open)(const OpenFileRequest&) = nullptr;
  FolderAnswer (*chooseFolder)(const FolderRequest&) = nullptr;
};

// Installs the dialogs; a null member answers "cancelled".
void SetFileDialogProcs(const FileDialogProcs& procs);

SaveFileAnswer AskSaveFile(const SaveFileRequest& request);
OpenFileAnswer AskOpenFile(const OpenFileRequest& request);
FolderAnswer AskChooseFolder(const FolderRequest& request);

// Main thread. Whether a chosen file fits the request's types and check.
bool FileFitsRequest(const OpenFileRequest& request, const FileSpec& file);
