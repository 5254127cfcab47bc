// SaveSetup and RefreshLibraryWindows.
#include "data/setup/SaveSetup.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "data/hooks/DataUiHooks.h"
#include "data/hooks/EngineAccess.h"
#include "data/setup/EnvironmentList.h"
#include "data/samples/ExportNames.h"
#include "data/files/FileDialogsAsk.h"
#include "data/files/ProgramCreator.h"
#include "data/setup/KeyboardMap.h"
#include "data/libraries/Libraries.h"
#include "data/libraries/LibraryKinds.h"
#include "data/libraries/LibraryReferences.h"
#include "data/libraries/LibraryWriters.h"
#include "data/setup/Preferences.h"
#include "data/setup/PresetStore.h"
#include "data/samples/RecordingPreferences.h"
#include "data/files/SafeSaveTemp.h"
#include "data/samples/SampleBufferFlags.h"
#include "data/setup/SetupChanged.h"
#include "data/setup/SetupFileImage.h"
#include "data/setup/SetupSession.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileOps.h"
#include "platform/files/FileType.h"
#include "platform/files/SafeReplace.h"

namespace {

// A save takes one of two paths that meet again at the Setup file. Save As asks for a name and
// writes the libraries under it before the Setup file is created; a plain save checks the library
// files first and writes them once the target file is open. The Setup image is then built,
// written, synced and closed, and exchanged with the old file when one is being replaced. The
// change flags are cleared at the very end, after the steps that can stop the save.
constexpr int kSetupPrompt = 4;
constexpr unsigned kFolderMode = 0755;

// Where a Save As puts the library files: a "Libraries" folder beside the Setup file, made
// when missing; beside the Setup file when no such folder can be had.
std::string LibraryFolderFor(const std::string& setupFolder) {
  const std::string folder = setupFolder + "/Libraries";
  // A failure may just mean that the folder is already there, hence the second test. The
  // error_code form keeps that test from throwing.
  if (MakeFolder(folder, kFolderMode) == kNoErr) return folder;
  std::error_code error;
  return std::filesystem::is_directory(folder, error) ? folder : setupFolder;
}

// Writes every library under the Setup's name into `folder`; marks the kinds written.
int WriteLibrariesAs(const std::string& folder, bool (&written)[kLibraryKindCount]) {
  for (LibraryKind kind : gSetupSaveOrder) {
    LibraryReferenceSlot& slot = gLibraryReferences.slots[KindInfo(kind).referenceSlot];
    // The naming and writing calls get just a suffix and a kind, so the target is handed to them
    // in gWorkingFileReply. The folder is set after the name, so it holds whatever the naming step
    // left there.
    gWorkingFileReply = slot.reply;
    gWorkingFileReply.replacing = gSetupFileReply.replacing;
    slot.reply.replacing = gSetupFileReply.replacing;
    MakeLibraryFileName(KindInfo(kind).suffix);
    gWorkingFileReply.file.folder = folder;
    const int err = WriteLibraryFile(kind);
    if (err != kNoErr) return err;
    // Marked after the write succeeded; SaveLibrariesInPlace skips the kinds marked here.
    written[static_cast<int>(kind)] = true;
  }
  return kNoErr;
}

int SaveLibrariesInPlace(const bool (&written)[kLibraryKindCount]) {
  for (LibraryKind kind : gSetupSaveOrder) {
    if (written[static_cast<int>(kind)]) continue;
    if (const int err = SaveLibraryInPlace(kind); err != kNoErr) return err;
  }
  return kNoErr;
}

// Before a plain save writes anything: a file of another kind in a library's place stops it
// with a word on Save As; a library file that was not read whole is replaced only with the
// user's yes. Returns 0 when the save may go on.
int CheckLibraryFilesBeforeSave() {
  for (LibraryKind kind : gSetupSaveOrder) {
    const std::string& name =
        gLibraryReferences.slots[KindInfo(kind).referenceSlot].reply.file.name;
    char text[400];
    switch (CheckInPlaceSave(kind)) {
      case InPlaceSave::Free:
        break;
      case InPlaceSave::Foreign:
        std::snprintf(text, sizeof text,
                      "\"%s\" is not a%s library file, so the Setup is not saved over it and "
                      "nothing has been written. Save As writes the Setup and its libraries under "
                      "a new name.",
                      name.c_str(), KindInfo(kind).suffix);
        ShowNoteAlert("The Setup cannot be saved here!", text, "OK");
        // The caller returns this without ReportFileError, as the alert has already told the user.
        return kDuplicateFileErr;
      case InPlaceSave::PartlyRead:
        std::snprintf(text, sizeof text,
                      "\"%s\" was not read whole. Saving replaces it with the records read "
                      "from it (and your changes). Replace it? (Save As leaves it as it is.)",
                      name.c_str());
        if (!AskYesNo("Replace a damaged library file?", text)) return kUserCanceledErr;
        break;
    }
  }
  return kNoErr;
}

std::vector<uint8_t> SetupImage() {
  GatherPreferences();
  return EncodeSetupImage(gPreferences, gPresets, gLibraryReferences, gSetupKeyboardMapImage,
                          gKeyboardMap, gSnapSets, gEnvironments, gSampleEditorViewMemories);
}

// The file being written: a temporary file beside the Setup file, or the new Setup file.
struct SetupTarget {
  // -1 means no open file, which tells Abandon not to close it.
  int fd = -1;
  FileSpec written;
  bool replacing = false;
};

// Deletes what this save was writing, the temporary file or the newly created Setup file. When
// replacing, the user's old Setup file is not the one named in `written` before the exchange, so
// it stays.
int Abandon(SetupTarget& target, int err) {
  ReportFileError(err);
  if (target.fd >= 0) CloseFile(target.fd);
  DeleteFile(target.written);
  return err;
}

}  // namespace

void RefreshLibraryWindows() {
  for (LibraryKind kind : gSetupSaveOrder) RedrawLibraryFileName(kind);
}

int SaveSetup() {
  if (!gSaveAsRequested && !gPresetModified && !gSetupChanged &&
      !gSampleBufferModified.load(std::memory_order_acquire))
    return kNoErr;
  // Storing clears gPresetModified but sets gSetupChanged, so the Setup still counts as unsaved if
  // the save stops further on.
  if (gPresetModified) StoreCurrentPreset();
  const bool saveAs = !gSetupHasCurrentFile || gSaveAsRequested;
  bool written[kLibraryKindCount] = {};
  if (saveAs) {
    AskPutStoredFile(kSetupPrompt, kSetupFileType, gSetupFileReply);
    if (!gSetupFileReply.good) return kUserCanceledErr;
    if (SaveBufferWithSetupPreference()) SaveSampleBufferWithSetup();
    gRecordingsFolder = gSetupFileReply.file.folder;
    QuietPlayersForSetupSave();
    ShowWatchCursor();
    if (const int err = WriteLibrariesAs(LibraryFolderFor(gSetupFileReply.file.folder), written);
        err != kNoErr) {
      ReportFileError(err);
      return err;
    }
    RefreshLibraryWindows();
  } else {
    // Comes before any file is opened or written, so a refusal leaves the disk as it was.
    if (const int err = CheckLibraryFilesBeforeSave(); err != kNoErr) return err;
    gSetupFileReply.replacing = true;
    QuietPlayersForSetupSave();
  }
  SetupTarget target;
  target.replacing = gSetupFileReply.replacing;
  if (target.replacing) {
    if (const int err = CreateSafeSaveTempFile(gSetupFileReply.file, target.fd, target.written);
        err != kNoErr)
      return err;
  } else {
    // Exclusive creation makes sure the file is this save's own, which is what allows Abandon to
    // delete it.
    if (const int err = CreateFileExclusive(gSetupFileReply.file, target.fd); err != kNoErr) {
      ReportFileError(err);
      return err;
    }
    target.written = gSetupFileReply.file;
  }
  ShowWatchCursor();
  if (!saveAs && SaveBufferWithSetupPreference()) SaveSampleBufferWithSetup();
  // After a Save As all the kinds are marked and this writes nothing; in a plain save none is, and
  // they are all saved here.
  if (const int err = SaveLibrariesInPlace(written); err != kNoErr) return Abandon(target, err);
  // Built after the libraries are written, so it records the library references as those writes
  // left them.
  const std::vector<uint8_t> image = SetupImage();
  if (const int err = WriteFully(target.fd, image); err != kNoErr) return Abandon(target, err);
  // The bytes must reach the disk before the file takes the old one's place; otherwise a crash
  // could leave the Setup's name on incomplete contents.
  if (const int err = SyncFile(target.fd); err != kNoErr) return Abandon(target, err);
  const int closed = CloseFile(target.fd);
  // Forgotten before the result is tested, so that Abandon does not close the descriptor a second
  // time.
  target.fd = -1;
  if (closed != kNoErr) return Abandon(target, closed);
  if (const int err = SetFileTypeAndCreator(target.written, kSetupFileType, kProgramCreator);
      err != kNoErr)
    return Abandon(target, err);
  if (target.replacing) {
    if (const int err = ExchangeFiles(target.written, gSetupFileReply.file); err != kNoErr)
      return Abandon(target, err);
    // After the exchange this name holds the old Setup's contents, so deleting it removes the old
    // version.
    DeleteFile(target.written);
  }
  SyncFolder(gSetupFileReply.file.folder);
  // Updated after the image was built: the file just written still carries the earlier map as its
  // previous one, and the next save will carry this one.
  EncodeKeyboardMap(gKeyboardMap, gSetupKeyboardMapImage);
  ShowArrowCursor();
  gSetupChanged = 0;
  gPresetModified = 0;
  gSampleBufferModified.store(0, std::memory_order_release);
  gSetupHasCurrentFile = 1;
  SetSetupWindowTitle(gSetupFileReply.file.name);
  return kNoErr;
}
