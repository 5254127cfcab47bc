// The path text of a file.
#include "platform/files/PathText.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/files/FileErrors.h"

// Gives a file's path as text and reports whether the name exists, using lstat so that a dangling
// symbolic link counts as present.
int FilePathText(const FileSpec& file, std::string& text) {
  text.clear();
  std::string path;
  if (!FileSpecPath(file, path)) return kBadNameErr;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    const int err = FileErrorFromErrno(errno, FileAccess::Read);
    if (err != kFileNotFoundErr) return err;
    text = path;
    return err;
  }
  text = path;
  return kNoErr;
}
