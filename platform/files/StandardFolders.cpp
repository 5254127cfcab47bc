// Home, XDG base folders and the user-dirs.dirs file.
#include "platform/files/StandardFolders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string_view>
#include <vector>

#include "platform/files/FileErrors.h"
#include "platform/files/FileOps.h"

namespace {

// Finds the user's documents, preferences, scratch and trash folders from the environment, with
// places under the home folder as fallback. HomeFolder supplies the home path, BaseFolder picks
// the variable or the fallback, and ProgramFolder makes the program's own folder below that. The
// documents folder is only looked up, while the other three are created when missing. The caller's
// `folder` is set only once a lookup has succeeded.
constexpr const char* kProgramFolder = "Vorn X";

bool IsAbsolute(const char* path) { return path && path[0] == '/'; }

bool IsFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Prefers an absolute HOME; when that is unset, empty or relative, the password database is asked
// for the real user's folder. `home` stays untouched on failure.
bool HomeFolder(std::string& home) {
  const char* env = std::getenv("HOME");
  if (IsAbsolute(env)) {
    home = env;
    return true;
  }
  std::vector<char> buffer(16384);
  passwd entry {};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      IsAbsolute(found->pw_dir)) {
    home = found->pw_dir;
    return true;
  }
  return false;
}

// An XDG base folder from its variable (ignored unless absolute), else home + fallback.
bool BaseFolder(const char* variable, const char* fallback, std::string& folder) {
  const char* env = std::getenv(variable);
  if (IsAbsolute(env)) {
    folder = env;
    return true;
  }
  std::string home;
  if (!HomeFolder(home)) return false;
  folder = home + fallback;
  return true;
}

// The value of XDG_DOCUMENTS_DIR: a double-quoted path that starts with "$HOME" or "/",
// backslash escaping the next character.
bool DocumentsFromUserDirs(const std::string& home, std::string& folder) {
  std::string config;
  if (!BaseFolder("XDG_CONFIG_HOME", "/.config", config)) return false;
  std::ifstream in(config + "/user-dirs.dirs");
  std::string line;
  constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=\"";
  // A file that could not be opened ends this loop at once, and DocumentsFolder goes on to its
  // next choice.
  while (std::getline(in, line)) {
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, kKey.size(), kKey) != 0) continue;
    std::string value;
    bool closed = false;
    for (size_t i = start + kKey.size(); i < line.size(); ++i) {
      if (line[i] == '\\' && i + 1 < line.size()) {
        value += line[++i];
      } else if (line[i] == '"') {
        closed = true;
        break;
      } else {
        value += line[i];
      }
    }
    if (!closed) continue;
    // The test of the sixth character keeps longer names from being expanded: with home "/home/u",
    // "$HOME/Docs" gives "/home/u/Docs", while "$HOMEWORK" stays as it is and is refused by the
    // next check.
    if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/'))
      value = home + value.substr(5);
    if (value.empty() || value[0] != '/' || value.find('\0') != std::string::npos) continue;
    folder = value;
    return true;
  }
  return false;
}

// Creates the program's folder under a base folder with `mode`.
int ProgramFolder(const char* variable, const char* fallback, unsigned mode, std::string& folder) {
  std::string base;
  if (!BaseFolder(variable, fallback, base)) return kDirNotFoundErr;
  int err = MakeFolders(base, 0700);
  if (err != kNoErr) return err;
  const std::string path = base + "/" + kProgramFolder;
  err = MakeFolder(path, mode);
  if (err != kNoErr) return err;
  folder = path;
  return kNoErr;
}

}  // namespace

bool DocumentsFolder(std::string& folder) {
  std::string home;
  if (!HomeFolder(home)) return false;
  std::string named;
  // A configured folder that does not exist is passed over in favour of "Documents" under home,
  // then home itself.
  if (DocumentsFromUserDirs(home, named) && IsFolder(named)) {
    folder = named;
    return true;
  }
  if (IsFolder(home + "/Documents")) {
    folder = home + "/Documents";
    return true;
  }
  folder = home;
  return true;
}

int PreferencesFolder(std::string& folder) {
  return ProgramFolder("XDG_CONFIG_HOME", "/.config", 0700, folder);
}

int ScratchFolder(std::string& folder) {
  std::string path;
  const int err = ProgramFolder("XDG_CACHE_HOME", "/.cache", 0700, path);
  if (err != kNoErr) return err;
  // Undo and clipboard files are private: a folder left with wider rights is narrowed, and a
  // folder that is a symlink or someone else's is refused.
  struct stat st {};
  // lstat looks at the name itself; stat would follow a link and report the folder behind it.
  if (::lstat(path.c_str(), &st) != 0) return FileErrorFromErrno(errno, FileAccess::Read);
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return kPermissionErr;
  // The mask leaves out the file-type bits but keeps the special ones, so 0755 and 02700 both
  // differ from 0700 and are reset.
  if ((st.st_mode & 07777) != 0700 && ::chmod(path.c_str(), 0700) != 0)
    return FileErrorFromErrno(errno, FileAccess::Write);
  folder = path;
  return kNoErr;
}

int TrashFolder(std::string& folder) {
  std::string base;
  if (!BaseFolder("XDG_DATA_HOME", "/.local/share", base)) return kDirNotFoundErr;
  const std::string path = base + "/Trash";
  int err = MakeFolders(path, 0700);
  // Both subfolders are made before the path is handed out, so the caller finds them in place.
  if (err == kNoErr) err = MakeFolder(path + "/files", 0700);
  if (err == kNoErr) err = MakeFolder(path + "/info", 0700);
  if (err != kNoErr) return err;
  folder = path;
  return kNoErr;
}
