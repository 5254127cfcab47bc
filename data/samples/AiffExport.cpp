// AIFF exports.
#include "data/samples/AiffExport.h"

#include "data/samples/AiffFile.h"
#include "data/files/FileErrorAlert.h"
#include "data/hooks/DataUiHooks.h"
#include "data/files/SafeSaveTemp.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileOps.h"
#include "platform/files/SafeReplace.h"

namespace {

// The alert by name knows only some codes (not a full disk, say); any other gets the general
// file error alert, so that no failed export goes unreported.
void ShowExportError(int code) {
  if (FileErrorAlertMessage(code)) ShowFileErrorAlert(code);
  else ReportFileError(code);
}

}  // namespace

bool WriteAiffExport(const StandardFileReply& reply, std::span<const int16_t> frames) {
  const FileSpec& target = reply.file;
  FileSpec written = target;
  int fd = -1;
  if (reply.replacing) {
    if (CreateSafeSaveTempFile(target, fd, written) != kNoErr) return false;
  } else if (const int err = CreateFileExclusive(target, fd); err != kNoErr) {
    ShowExportError(err);
    return false;
  }
  ShowWatchCursor();
  int err = WriteAiffFile(fd, frames, 2);
  if (err == kNoErr) err = SyncFile(fd);
  const int closeErr = CloseFile(fd);
  if (err == kNoErr) err = closeErr;
  if (err != kNoErr) {
    ShowExportError(err);
    DeleteFile(written);
    return false;
  }
  if (reply.replacing) {
    if (const int exchangeErr = ExchangeFiles(written, target); exchangeErr != kNoErr) {
      ReportFileError(exchangeErr);
      DeleteFile(written);
      return false;
    }
    if (NameExists(written)) DeleteFile(written);
  }
  SyncFolder(target.folder);
  ShowArrowCursor();
  return true;
}
