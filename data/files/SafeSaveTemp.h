// The temporary file of a safe save, beside the file it will replace; its failures are
// reported to the user here. Main thread only.
#pragma once

#include "platform/files/FileSpec.h"

// Creates and opens (read and write) a temporary file with a fresh name of the program's in the
// target's folder. Returns 0, or the file result after showing it with ReportFileError.
int CreateSafeSaveTempFile(const FileSpec& target, int& fd, FileSpec& temp);
