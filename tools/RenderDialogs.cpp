// The renderer's non-interactive file dialogs.
#include "tools/RenderDialogs.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/files/FileDialogs.h"

namespace {

// Answers file dialogs without a user, through three functions that report each request on stderr.
// The save function reads the path kept here, which InstallRenderDialogs sets before it registers
// them.
std::string gRenderSavePath;  // main thread only

SaveFileAnswer SaveToNamedFile(const SaveFileRequest& request) {
  std::fprintf(stderr, "%s: %s\n", request.title.c_str(),
               gRenderSavePath.empty() ? "cancelled" : gRenderSavePath.c_str());
  if (gRenderSavePath.empty()) return SaveFileAnswer{};
  std::error_code error;
  const std::filesystem::path path = std::filesystem::absolute(gRenderSavePath, error);
  if (error) return SaveFileAnswer{};
  // The last value tells whether the file is already there. The error_code form of exists returns
  // false instead of throwing when that cannot be found out.
  return SaveFileAnswer{true, path.string(), std::filesystem::exists(path, error)};
}

OpenFileAnswer CancelOpen(const OpenFileRequest& request) {
  std::fprintf(stderr, "%s: cancelled\n", request.title.c_str());
  return OpenFileAnswer{};
}

FolderAnswer CancelFolder(const FolderRequest& request) {
  std::fprintf(stderr, "%s: cancelled\n", request.title.c_str());
  return FolderAnswer{};
}

}  // namespace

void InstallRenderDialogs(const std::string& savePath) {
  gRenderSavePath = savePath;
  FileDialogProcs procs;
  procs.save = SaveToNamedFile;
  procs.open = CancelOpen;
  procs.chooseFolder = CancelFolder;
  SetFileDialogProcs(procs);
}
