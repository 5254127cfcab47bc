// Result codes of the file layer: 0 or the negative codes the alert tables know,
// and the conversion of a system errno into them.
#pragma once

constexpr int kNoErr = 0;
constexpr int kDirFullErr = -33;
constexpr int kDiskFullErr = -34;
constexpr int kIoErr = -36;
constexpr int kBadNameErr = -37;
constexpr int kEofErr = -39;
constexpr int kTooManyFilesErr = -42;
constexpr int kFileNotFoundErr = -43;
constexpr int kWriteProtectedErr = -44;
constexpr int kDuplicateFileErr = -48;
constexpr int kParamErr = -50;
constexpr int kPermissionErr = -54;
constexpr int kWritePermissionErr = -61;
constexpr int kDirNotFoundErr = -120;
constexpr int kUserCanceledErr = -128;
constexpr int kNotAFileErr = -1302;
constexpr int kDifferentVolumeErr = -1303;  // the file lies on another file system

// Whether the failed call read or wrote: a refused permission is -54 for reading, -61 for writing.
enum class FileAccess { Read, Write };

// Main thread. Any errno without a closer code becomes the general I/O error (-36).
int FileErrorFromErrno(int err, FileAccess access);
