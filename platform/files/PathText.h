// A file's full path as text to show the user. Main thread only.
#pragma once

#include <string>

#include "platform/files/FileSpec.h"

// The absolute path of the file in UTF-8 (as the file system stores its names). The result is
// 0 when something of that name exists and -43, with the path still given, when nothing does;
// any other failure (an unusable name or folder, an unreadable folder) leaves `text` empty.
int FilePathText(const FileSpec& file, std::string& text);
