// The home Trash: info files made first, then the file and its sidecar renamed into it.
#include "platform/files/Trash.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <span>
#include <string_view>

#include "platform/Clock.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileFaults.h"
#include "platform/files/FileOps.h"
#include "platform/files/StandardFolders.h"

namespace {

// Names tried before the Trash counts as full of this name.
constexpr int kMaxNameTries = 10000;
constexpr std::string_view kSidecarPrefix = "._";

// The n-th name tried for `name`: itself, then "base.2.ext", "base.3.ext" ... (a name without
// an extension, or a hidden one like ".x", takes the number at its end).
std::string Candidate(const std::string& name, int n) {
  if (n == 1) return name;
  const std::string number = "." + std::to_string(n);
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return name + number;
  return name.substr(0, dot) + number + name.substr(dot);
}

// The path as a URL path: every byte but the unreserved characters and "/" as %XX.
std::string PercentEncoded(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char ch : path) {
    const auto c = static_cast<unsigned char>(ch);
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '.' || c == '~' || c == '/';
    if (plain) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string InfoText(const std::string& originalPath) {
  const CalendarTime t = CurrentCalendarTime();
  char date[40];
  std::snprintf(date, sizeof date, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return "[Trash Info]\nPath=" + PercentEncoded(originalPath) + "\nDeletionDate=" + date + "\n";
}

FileSpec InfoSpec(const std::string& infoFolder, const std::string& name) {
  return FileSpec{infoFolder, name + ".trashinfo"};
}

void RemoveName(const FileSpec& location) {
  std::string path;
  if (FileSpecPath(location, path)) ::unlink(path.c_str());
}

// The info file of `name`, made exclusively: -48 when the name is taken in the Trash.
int WriteInfo(const std::string& infoFolder, const std::string& name, const std::string& originalPath) {
  const FileSpec info = InfoSpec(infoFolder, name);
  int fd = -1;
  int err = CreateFileExclusive(info, fd);
  if (err != kNoErr) return err;
  const std::string text = InfoText(originalPath);
  err = WriteFully(fd, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  if (err == kNoErr) err = SyncFile(fd);
  if (CloseFile(fd) != kNoErr && err == kNoErr) err = kIoErr;
  if (err != kNoErr) RemoveName(info);
  return err;
}

bool OnTrashFileSystem(const struct stat& file, const std::string& trash) {
  if (OtherFileSystemFault()) return false;
  struct stat st {};
  return ::stat(trash.c_str(), &st) == 0 && st.st_dev == file.st_dev;
}

// One attempt under `name`: -48 when the name is taken, so that the next one is tried.
int TrashAs(const std::string& name, const std::string& path, const std::string& sidecarPath, bool sidecar,
            const std::string& trash) {
  const std::string infoFolder = trash + "/info";
  const std::string filesFolder = trash + "/files";
  const std::string sidecarName = std::string(kSidecarPrefix) + name;
  int err = WriteInfo(infoFolder, name, path);
  if (err != kNoErr) return err;
  if (sidecar && (err = WriteInfo(infoFolder, sidecarName, sidecarPath)) != kNoErr) {
    RemoveName(InfoSpec(infoFolder, name));
    return err;
  }
  const std::string trashed = filesFolder + "/" + name;
  err = RenameNoReplace(path, trashed);
  if (err == kNoErr && sidecar) {
    err = RenameNoReplace(sidecarPath, filesFolder + "/" + sidecarName);
    // The file without its resources would read as something else: put it back.
    if (err != kNoErr) ::rename(trashed.c_str(), path.c_str());
  }
  if (err != kNoErr) {
    RemoveName(InfoSpec(infoFolder, name));
    if (sidecar) RemoveName(InfoSpec(infoFolder, sidecarName));
    return err;
  }
  SyncFolder(filesFolder);
  SyncFolder(infoFolder);
  return kNoErr;
}

}  // namespace

int MoveToTrash(const FileSpec& file, std::string* trashedName) {
  std::string path, sidecarPath;
  if (!FileSpecPath(file, path) || !FileSpecPath(SidecarSpec(file), sidecarPath)) return kBadNameErr;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return FileErrorFromErrno(errno, FileAccess::Read);
  std::string trash;
  if (const int err = TrashFolder(trash); err != kNoErr) return err;
  if (!OnTrashFileSystem(st, trash)) return kDifferentVolumeErr;
  struct stat sidecarStat {};
  const bool sidecar = ::lstat(sidecarPath.c_str(), &sidecarStat) == 0;
  for (int n = 1; n <= kMaxNameTries; ++n) {
    const std::string name = Candidate(file.name, n);
    const int err = TrashAs(name, path, sidecarPath, sidecar, trash);
    if (err == kDuplicateFileErr) continue;
    if (err == kNoErr) {
      SyncFolder(file.folder);
      if (trashedName != nullptr) *trashedName = name;
    }
    return err;
  }
  return kDuplicateFileErr;
}
