// File locations and the checks of their names.
#include "platform/files/FileSpec.h"

// Checks file names and turns a folder and name into a path and back, writing the result only
// after the checks have passed, so a failed call leaves the caller's output as it was.
bool IsSafeNameComponent(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

bool FileSpecPath(const FileSpec& location, std::string& path) {
  if (location.folder.empty() || location.folder[0] != '/') return false;
  if (location.folder.find('\0') != std::string::npos) return false;
  if (!IsSafeNameComponent(location.name)) return false;
  std::string joined = location.folder;
  // The root folder already ends in a slash, so "/" and "a" give "/a", not "//a".
  if (joined.back() != '/') joined += '/';
  joined += location.name;
  path = std::move(joined);
  return true;
}

bool FileSpecFromPath(std::string_view path, FileSpec& out) {
  if (path.empty() || path[0] != '/' || path.find('\0') != std::string_view::npos) return false;
  const size_t slash = path.rfind('/');
  const std::string_view name = path.substr(slash + 1);
  if (!IsSafeNameComponent(name)) return false;
  // For "/a" the slash is at 0 and the folder must be "/", because FileSpecPath refuses an empty
  // folder.
  out.folder = slash == 0 ? std::string("/") : std::string(path.substr(0, slash));
  out.name = std::string(name);
  return true;
}

FileSpec SidecarSpec(const FileSpec& location) { return FileSpec{location.folder, "._" + location.name}; }

bool operator==(const FileSpec& a, const FileSpec& b) {
  return a.folder == b.folder && a.name == b.name;
}
