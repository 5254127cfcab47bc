// Where a file is: its folder's absolute path and its name in that folder.
// Names are checked here before they are ever joined into a path.
#pragma once

#include <string>
#include <string_view>

struct FileSpec {
  std::string folder;  // absolute path of the folder; empty when unknown (a location read from a file)
  std::string name;    // the file's name as the file system stores it
};

// A name that is one path component: not empty, not "." or "..", no "/" and no NUL.
bool IsSafeNameComponent(std::string_view name);

// The file's full path; false (and `path` untouched) when the folder is not absolute or the
// name is not a safe component.
bool FileSpecPath(const FileSpec& location, std::string& path);

// Splits an absolute path into folder and name; false for a relative path or an unsafe name.
bool FileSpecFromPath(std::string_view path, FileSpec& out);

// The AppleDouble sidecar "._name" beside the file.
FileSpec SidecarSpec(const FileSpec& location);

bool operator==(const FileSpec& a, const FileSpec& b);
