// Recordings to files.
#include "engine/exports/RecordingExport.h"

#include <cstdio>
#include <span>
#include <string>

#include "data/samples/ExportNames.h"
#include "data/files/FileDialogsAsk.h"
#include "data/files/FilePrompts.h"
#include "data/hooks/DataUiHooks.h"
#include "data/samples/RecordingPreferences.h"
#include "data/samples/SampleConversion.h"
#include "data/samples/SampleFiles.h"
#include "data/setup/SetupChanged.h"
#include "data/hooks/StatusLine.h"
#include "engine/exports/BufferRegions.h"
#include "engine/exports/RecordingSaveRequest.h"
#include "platform/Clock.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileOps.h"
#include "platform/files/FileType.h"
#include "platform/files/Sidecar.h"
#include "platform/files/StandardFolders.h"

namespace {

// Writes a finished recording from the Sample Buffer to a file, and at the end of a session moves
// the numbered files into a dated folder. SaveRecording takes the pending request and picks a
// target; once it has a request, each outcome goes through FinishRecordingSave, which frees the
// request for the next recording. An automatic save also sets gRecordingsFolder, where
// MoveSessionRecordings later looks for the files.
constexpr int kRecordingCounterItem = 13;
constexpr int32_t kLastRecordingNumber = 999;

bool gRecordingSaveRunning = false;  // main thread: SaveRecording's dialog is open

// Writes the frames over the file from its start, creating it when missing; a file that is new
// or has no resources gets them.
int WriteRecording(const FileSpec& target, std::span<const int16_t> frames) {
  int fd = -1;
  int err = OpenForWriting(target, fd);
  bool created = false;
  // Only a missing file leads to creation; another open error is returned unchanged.
  if (err == kFileNotFoundErr) {
    err = CreateFileExclusive(target, fd);
    created = true;
  }
  if (err != kNoErr) return err;
  err = SeekTo(fd, 0);
  if (err == kNoErr) err = WriteSamplesBigEndian(fd, frames);
  // The length is set after writing so that a longer old file leaves no tail. The span counts
  // samples, two per frame: 1000 frames are 2000 samples and 4000 bytes.
  if (err == kNoErr) err = SetFileLength(fd, frames.size() * 2);
  if (err == kNoErr) err = SyncFile(fd);
  // The file is closed even after a failed step, and the close error counts only when no earlier
  // one is held.
  const int closeErr = CloseFile(fd);
  if (err == kNoErr) err = closeErr;
  if (err != kNoErr) return err;
  Sidecar existing;
  if (created || ReadSidecar(target, existing) != SidecarRead::Present) err = WriteSd2Resources(target);
  SyncFolder(target.folder);
  return err;
}

void FinishRecordingSave(int err, const std::string& name) {
  PostStatusMessage(kStatusRecordingSaved, err, name);
  // Once this is 0 the audio thread may overwrite the request and record again, so the start,
  // count and samples must have been used by now.
  gRecordingSaveRequest.pending.store(0, std::memory_order_release);
  if (err != kNoErr) return;
  char text[32];
  std::snprintf(text, sizeof text, "Current: %03d", static_cast<int>(gRecordingCounter));
  SetFileMenuItemText(kRecordingCounterItem, text);
  gSetupChanged = 1;
}

}  // namespace

void SaveRecording(uint16_t modifiers) {
  if (gRecordingSaveRunning) return;
  if (gRecordingSaveRequest.pending.load(std::memory_order_acquire) == 0) return;
  // The fields hold still while pending is 1, because RequestRecordingSave returns early then.
  const int32_t start = gRecordingSaveRequest.startFrame;
  const int32_t count = gRecordingSaveRequest.frameCount;
  const std::string automaticName = RecordingFileName(gRecordingCounter);
  FileSpec target;
  const bool chosen = (modifiers & kRecordingOptionModifier) != 0;
  if (chosen) {
    // A name left from an earlier choice is offered again; the automatic name only fills an empty
    // one.
    if (gRecordingFileReply.file.name.empty()) gRecordingFileReply.file.name = automaticName;
    gRecordingSaveRunning = true;
    AskPutFile(kPromptRecording, kTypeSd2f, gRecordingFileReply);
    gRecordingSaveRunning = false;
    if (!gRecordingFileReply.good) {
      FinishRecordingSave(kUserCanceledErr, automaticName);
      return;
    }
    target = gRecordingFileReply.file;
  } else {
    std::string documents;
    if (!DocumentsFolder(documents)) {
      FinishRecordingSave(kDirNotFoundErr, automaticName);
      return;
    }
    target = FileSpec{documents, automaticName};
    gRecordingsFolder = documents;
  }
  const int err = WriteRecording(target, SampleBufferRegion(start, count));
  if (err != kNoErr && chosen) ReportFileError(err);
  FinishRecordingSave(err, target.name);
}

int MoveSessionRecordings() {
  if (!WriteRecordingsPreference()) return kNoErr;
  if (gRecordingsFolder.empty()) return kDirNotFoundErr;
  const FileSpec folder{gRecordingsFolder, SessionRecordingsFolderName(CurrentCalendarTime())};
  std::string path;
  if (!FileSpecPath(folder, path)) return kBadNameErr;
  if (const int err = MakeFolder(path, 0755); err != kNoErr) return err;
  // With a stored counter of 12 and a current one of 15, files 13 to 15 are moved.
  int32_t first = StoredRecordingCounter() + 1;
  if (first < 1) first = 1;
  int32_t last = gRecordingCounter;
  if (last > kLastRecordingNumber) last = kLastRecordingNumber;
  int result = kNoErr;
  for (int32_t n = first; n <= last; ++n) {
    const std::string name = RecordingFileName(n);
    result = MoveFile(FileSpec{gRecordingsFolder, name}, FileSpec{path, name});
  }
  return result;
}
