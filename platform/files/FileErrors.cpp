// errno to the program's file result codes.
#include "platform/files/FileErrors.h"

#include <cerrno>

// Translates an errno value through a single switch in which related values share a code; `access`
// changes the answer only for EACCES and EPERM.
int FileErrorFromErrno(int err, FileAccess access) {
  switch (err) {
    case 0: return kNoErr;
    case ENOENT: return kFileNotFoundErr;
    case EEXIST: return kDuplicateFileErr;
    case ENOSPC:
    case EDQUOT: return kDiskFullErr;
    case EACCES:
    case EPERM: return access == FileAccess::Read ? kPermissionErr : kWritePermissionErr;
    case EROFS: return kWriteProtectedErr;
    case EMFILE:
    case ENFILE: return kTooManyFilesErr;
    case ENAMETOOLONG: return kBadNameErr;
    case ENOTDIR: return kDirNotFoundErr;
    default: return kIoErr;
  }
}
