// Rename, preview and location of a Sample Library file.
#include "ui/libraries/SampleFileActions.h"

#include <optional>
#include <span>
#include <vector>

#include "app/InitWindows.h"
#include "app/alerts/Alerts.h"
#include "app/dialogs/RenameDialog.h"
#include "app/windows/Panes.h"
#include "data/hooks/DataUiHooks.h"
#include "data/hooks/StatusLine.h"
#include "data/libraries/Libraries.h"
#include "data/records/SampleFileName.h"
#include "data/records/SampleFileRecord.h"
#include "data/samples/LocateMissingSampleFile.h"
#include "data/samples/Sd2Resources.h"
#include "data/setup/SetupChanged.h"
#include "engine/players/Preview.h"
#include "platform/files/Alias.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileOps.h"
#include "platform/files/PathText.h"
#include "platform/files/Sidecar.h"
#include "platform/ui/windows/LocationWindow.h"
#include "platform/ui/windows/Windows.h"
#include "ui/libraries/SampleFileUsers.h"
#include "ui/libraries/SampleLibrary.h"
#include "ui/libraries/SampleLibraryList.h"

namespace {

// Acts on one library file at a time, starting from a row of the shown bank that is turned into a
// library index. The file is then looked up through the entry's alias, which can refresh the entry
// and its row, so what is read from the entry afterwards follows a file that has moved. Rename and
// preview take the single selected row, the location display the last clicked one. Preview is a
// toggle steered by gPreviewActive, and its pane has to be put back on each path that fails after
// lighting it.
constexpr int kOneSelectionAlert = 39;
constexpr int32_t kPreviewVolume = 127;
constexpr int16_t kChannelsResource = 1002;

// The one selected row of the shown bank; -1 when none is selected, and after alert 39 when
// several are.
int32_t OnlySelectedRow() {
  const std::vector<int16_t> rows = SelectedSampleRows();
  if (rows.size() > 1) NoteAlertByCode(kOneSelectionAlert);
  return rows.size() == 1 ? rows.front() : -1;
}

// Where row `row`'s entry finds its file; a file found elsewhere refreshes the entry and its row.
// -43 when the alias finds nothing.
int ResolveRowFile(int32_t row, FileSpec& file) {
  // The caller must already have found that the row maps to an index of 0 or more, as the index is
  // used here without a test.
  SampleFileRecord& entry = *gSampleFiles[SampleIndexOfRow(row)];
  if (!entry.alias || entry.aliasSize <= 0) return kFileNotFoundErr;
  const AliasResolution resolution =
      ResolveAlias(std::span<const uint8_t>(entry.alias, static_cast<size_t>(entry.aliasSize)), file);
  if (resolution == AliasResolution::NotFound) return kFileNotFoundErr;
  if (resolution == AliasResolution::Changed && RefreshSampleFileEntry(entry, file)) UpdateSampleRow(file, row);
  return kNoErr;
}

// A Sound Designer II file is stereo unless its channel text says "1" or it has none.
bool Sd2IsStereo(const FileSpec& file) {
  Sidecar sidecar;
  std::vector<ForkResource> resources;
  // The tests run in this order because each needs what the one before it filled in; a failure at
  // any of them counts as mono.
  if (ReadSidecar(file, sidecar) != SidecarRead::Present || !sidecar.hasResourceFork ||
      !ParseResourceFork(sidecar.resourceFork, resources))
    return false;
  const std::optional<std::string> channels = StringResource(resources, kChannelsResource);
  return channels.has_value() && *channels != "1";
}

void ShowPreviewPane(int16_t state) { SetPaneState(kSampleLibraryWindow, kSamplePreviewPane, state); }

}  // namespace

void RenameSampleFileButton(int16_t) {
  const int32_t row = OnlySelectedRow();
  const int32_t index = SampleIndexOfRow(row);
  if (index < 0) return;
  FileSpec file;
  if (ResolveRowFile(row, file) != kNoErr) {
    ReportFileError(kFileNotFoundErr);
    return;
  }
  RenameSampleFile(file);
  // The library index is passed on rather than the row, since a new name can change where the row
  // sorts.
  RefreshSampleFileUsers(index);
  RebuildSampleLibraryList();
  gSetupChanged = 1;
}

void PreviewSampleFile() {
  // Tested before the selection is looked at, so a playing preview can be stopped with no row or
  // several rows selected.
  if (gPreviewActive.load(std::memory_order_acquire) != 0) {
    StopPreview();
    ShowPreviewPane(kPaneNormal);
    return;
  }
  const int32_t row = OnlySelectedRow();
  const int32_t index = SampleIndexOfRow(row);
  if (index < 0) return;
  FileSpec file;
  if (const int err = ResolveRowFile(row, file); err != kNoErr) {
    PostStatusMessage(kStatusFileLoaded, err, SampleFileLocation(*gSampleFiles[index]).name);
    return;
  }
  const SampleFileRecord& entry = *gSampleFiles[index];
  // Checked after the alias lookup, which may have rewritten the entry, and before the pane is
  // lit, so this return has nothing to undo.
  if (!SampleFileRecordIsValid(entry)) return;
  ShowPreviewPane(kPaneHilited);
  int fd = -1;
  if (OpenForReading(file, fd) != kNoErr) {
    ShowPreviewPane(kPaneNormal);
    return;
  }
  const bool stereo = entry.isAIFF != 0 ? entry.channels == 2 : Sd2IsStereo(file);
  // AIFF sample data begins at dataOffset, behind the header; a Sound Designer II file is read
  // without a seek.
  if (entry.isAIFF != 0 && SeekTo(fd, static_cast<uint64_t>(entry.dataOffset)) != kNoErr) {
    CloseFile(fd);
    ShowPreviewPane(kPaneNormal);
    return;
  }
  // The length covers both channels together: 1000 bytes per channel make 2000 for a stereo file.
  if (stereo) PreviewStereoFile(fd, 2 * entry.bytesPerChannel, kPreviewVolume);
  else PreviewMonoFile(fd, entry.bytesPerChannel, kPreviewVolume);
}

void ShowSampleFileLocation(int16_t) {
  const int32_t row = ListLastClick(gSampleList);
  const int32_t index = SampleIndexOfRow(row);
  if (index < 0) return;
  if (gSampleFiles[index]->missing != 0) {
    LocateMissingSampleFile(index);
    return;
  }
  FileSpec file;
  // Called for its effect on the entry: the path below is built from the entry, not from `file`.
  ResolveRowFile(row, file);
  std::string text;
  if (BuildSampleFilePath(*gSampleFiles[index], text) != kNoErr || text.empty() || gLocationWindow == kNoWindow) return;
  SetLocationText(gLocationWindow, text);
  ShowWindow(gLocationWindow);
  DrawLocationWindow(gLocationWindow);
}

int BuildSampleFilePath(const SampleFileRecord& entry, std::string& text) {
  return FilePathText(SampleFileLocation(entry), text);
}
