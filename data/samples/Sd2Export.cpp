// Sound Designer II exports.
#include "data/samples/Sd2Export.h"

#include "data/samples/ExportNames.h"
#include "data/hooks/DataUiHooks.h"
#include "data/files/SafeSaveTemp.h"
#include "data/samples/SampleConversion.h"
#include "data/samples/SampleFiles.h"
#include "data/samples/SampleLibraryEntries.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileOps.h"
#include "platform/files/SafeReplace.h"

namespace {

// Writes the frames, syncs and closes the file, adds the resources, exchanges it with the old file
// when replacing, and then enters the target into the library. `written` names the file being
// made, either the temporary one or the target itself, so Abandon deletes the right one in both
// cases. The exchange comes last because sound and resources must both be in place before the
// target's name leads to them.
int WriteFrames(int fd, std::span<const int16_t> frames) {
  const int err = WriteSamplesBigEndian(fd, frames);
  return err != kNoErr ? err : SyncFile(fd);
}

// Reports `err`, closes and deletes the file that was being written.
void Abandon(int err, int fd, const FileSpec& written) {
  ReportFileError(err);
  if (fd >= 0) CloseFile(fd);
  DeleteFile(written);
  SyncFolder(written.folder);
}

}  // namespace

SampleFileRecord* SaveSd2BufferFile(std::span<const int16_t> frames) {
  const StandardFileReply& reply = gBufferFileReply;
  if (!reply.good) return nullptr;
  const FileSpec target = reply.file;
  const bool replacing = reply.replacing;
  FileSpec written = target;
  int fd = -1;
  if (replacing) {
    if (CreateSafeSaveTempFile(target, fd, written) != kNoErr) return nullptr;
  } else if (const int err = CreateFileExclusive(target, fd); err != kNoErr) {
    ReportFileError(err);
    return nullptr;
  }
  if (const int err = WriteFrames(fd, frames); err != kNoErr) {
    Abandon(err, fd, written);
    return nullptr;
  }
  const int closeErr = CloseFile(fd);
  // Marks the descriptor as given up even when closing failed, so Abandon does not close the
  // number a second time.
  fd = -1;
  // The first error stops the chain: after a failed close no resources are written, and without
  // resources there is no exchange.
  int err = closeErr != kNoErr ? closeErr : WriteSd2Resources(written);
  if (err == kNoErr && replacing) err = ExchangeFiles(written, target);
  if (err != kNoErr) {
    Abandon(err, fd, written);
    return nullptr;
  }
  // After an exchange the temporary name holds the old file, which goes now.
  if (replacing && NameExists(written)) DeleteFile(written);
  SyncFolder(target.folder);

  // A null result, for a new file or a replaced one that was not in the library, makes
  // AddSampleFile create an entry.
  SampleFileRecord* entry = replacing ? FindSampleFileEntry(target) : nullptr;
  return AddSampleFile(entry);
}
