// Temporary files of safe saves.
#include "data/files/SafeSaveTemp.h"

#include "data/hooks/DataUiHooks.h"
#include "platform/files/FileErrors.h"
#include "platform/files/SafeReplace.h"

// Creates the temporary file and reports a failure at once, so callers need only stop on a nonzero
// result.
int CreateSafeSaveTempFile(const FileSpec& target, int& fd, FileSpec& temp) {
  const int err = CreateSafeTempFile(target, temp, fd);
  if (err != kNoErr) ReportFileError(err);
  return err;
}
